/*
 * Turns line numbers of a shown tree view into screen points and queues key and mouse input there
 * on the fixture's display. Each gesture ends with a pump, which handles what was queued, so a
 * caller sees its effect on return. The selection is read back from the project's references.
 */
#include "tests/documents/tree_view_fixture.h"

#include <algorithm>

namespace wd::test {

namespace {

// The input of the window tests, for the helpers below.
struct Input : FrameTest {
    using FrameTest::Display;
    using FrameTest::Pump;
};

void HoldKeys(UINT nKeys, bool bDown) {
    if (nKeys & MK_CONTROL)
        Input::Display().Key(VK_CONTROL, bDown);
    if (nKeys & MK_SHIFT)
        Input::Display().Key(VK_SHIFT, bDown);
}

} // namespace

std::vector<int> SelectedLines(const CDesignDoc& project) {
    std::vector<int> lines;
    POSITION pos = project.GetReferences().GetStartPosition();
    while (pos != nullptr) {
        CObject* pObject = nullptr;
        project.GetReferences().GetNext(pos, pObject);
        lines.push_back(static_cast<CDocObjectRef*>(pObject)->GetIndex());
    }
    // Sorting frees the result from the order in which the references are walked.
    std::sort(lines.begin(), lines.end());
    return lines;
}

POINT LinePoint(const Side& side, int nLine) {
    POINT point{40, nLine * kTreeLineHeight + kTreeLineHeight / 2};
    ::ClientToScreen(side.pView->m_hWnd, &point);
    return point;
}

void ClickLine(const Side& side, int nLine, UINT nKeys) {
    auto& display = Input::Display();
    HoldKeys(nKeys, true);
    display.MoveMouse(LinePoint(side, nLine));
    display.PressButton(LinePoint(side, nLine), display::MouseButton::Left);
    display.ReleaseButton(LinePoint(side, nLine), display::MouseButton::Left);
    // The keys go up after the button, so the modifier covers press and release alike.
    HoldKeys(nKeys, false);
    Input::Pump();
}

void DragLine(const Side& from, int nFrom, const Side& to, int nTo, bool bCtrl) {
    auto& display = Input::Display();
    HoldKeys(bCtrl ? MK_CONTROL : 0, true);
    display.MoveMouse(LinePoint(from, nFrom));
    display.PressButton(LinePoint(from, nFrom), display::MouseButton::Left);
    display.MoveMouse(LinePoint(to, nTo));
    display.ReleaseButton(LinePoint(to, nTo), display::MouseButton::Left);
    HoldKeys(bCtrl ? MK_CONTROL : 0, false);
    Input::Pump();
}

} // namespace wd::test
