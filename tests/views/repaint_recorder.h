// A view that keeps what its document asks it to repaint (document coordinates).
#pragma once

#include "documents/drawing/drawing_doc.h"
#include "foundation/hint.h"
#include "platform/afx/views/view.h"

#include <algorithm>
#include <vector>

namespace wd::test {

// Collects the rectangle of each repaint hint that reaches OnUpdate, in order and unmerged, so
// that a test can ask afterwards whether an area was covered.
class RepaintRecorder : public CView {
public:
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
        if (auto* pRect = dynamic_cast<CRectHint*>(pHint); pRect != nullptr && lHint == kHintRepaintRect)
            m_rects.push_back(pRect->m_rect);
    }
    void OnDraw(CDC*) override {}
    // One recorded rectangle must contain rect whole; two halves that only together span it do not
    // count.
    BOOL Covers(const CRect& rect) const {
        return std::any_of(m_rects.begin(), m_rects.end(), [&](const CRect& r) {
            CRect common;
            return common.IntersectRect(&r, &rect) && common == rect;
        });
    }
    std::vector<CRect> m_rects;
};

} // namespace wd::test
