// What a frame needs to make its views: the view class, the document and template they show, and
// the view and frame that were there before. Callers may derive from it to hand more to their
// frames and views (the frame's OnCreateClient and the view's OnCreate get it as they were given).
#pragma once

#include "platform/afx/core/object.h"

class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;

struct CCreateContext {
    CCreateContext() = default;
    virtual ~CCreateContext() = default;

    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
