// Acting inside a modal loop: work that runs once the loop the test is about to enter has nothing
// left to do, as a user acting on what shows. Every test of a modal dialog, message box or menu
// drives it with these.
#pragma once

#include <functional>
#include <vector>

namespace wd::test {

// Runs fn once the modal loop is idle (nothing but timers left); work queued together runs in order.
void WhenIdle(std::function<void()> fn);
// Runs the steps one after the other, each once the loop is idle again after the step before (so the
// input a step injects has been handled when the next one looks).
void Steps(std::vector<std::function<void()>> steps);
// Drops queued work and the idle window (between tests, after their windows are gone).
void ResetIdleWork();

} // namespace wd::test
