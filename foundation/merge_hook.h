// Hook tables that a library fills in part by part (the services and per-kind operations that
// higher layers install): a given hook replaces the one in place, a null one keeps it.
#pragma once

template <class T>
void MergeHook(T& target, T given) {
    if (given != nullptr)
        target = given;
}
