// The drawing tools of a design sheet: the shape-creating tools with the same gestures and
// feedback, whose result on a sheet of the design database (flag 1) is a graphic element on the
// sheet's drawing page with its attribute block set, and no object (the sheet document builds the
// shape of every new element); elsewhere (flag 0) the plain element shape. The text tool also
// serves the net-label command: a click on a connection adds a name label to it.
#pragma once

#include "views/tools/shape_tools.h"

class CDrawingPage;
class CModelObject;

// The net-label command of the sheet palette.
constexpr int kNetLabelCommand = 6213;

// The colour index stored on an element: above 48 (the class default) is stored as 48.
int ElementColorIndex(int nColor);

class CDesignLineTool : public CLineTool {
    DECLARE_DYNAMIC(CDesignLineTool)
public:
    using CLineTool::CLineTool;
    CDrawObj* CreateResult(int nFlag) override;
};

class CDesignRectTool : public CRectTool {
    DECLARE_DYNAMIC(CDesignRectTool)
public:
    using CRectTool::CRectTool;
    CDrawObj* CreateResult(int nFlag) override;
};

class CDesignArcTool : public CArcTool {
    DECLARE_DYNAMIC(CDesignArcTool)
public:
    using CArcTool::CArcTool;
    CDrawObj* CreateResult(int nFlag) override;
};

class CDesignPolylineTool : public CPolylineTool {
    DECLARE_DYNAMIC(CDesignPolylineTool)
public:
    using CPolylineTool::CPolylineTool;
    CDrawObj* CreateResult(int nFlag) override;
};

class CDesignBitmapTool : public CBitmapTool {
    DECLARE_DYNAMIC(CDesignBitmapTool)
public:
    using CBitmapTool::CBitmapTool;
    CDrawObj* CreateResult(int nFlag) override;
};

class CDesignTextTool : public CTextTool {
    DECLARE_DYNAMIC(CDesignTextTool)
public:
    // The snap flag is set exactly for the net-label command.
    CDesignTextTool(int nToolId, CPoint point, int nColor, LPCSTR lpszText, const LOGFONT& logFont,
                    int nTextStyleSlot, LPCSTR lpszTextStyle, CView* pView);

    int m_nTextStyleSlot; // 0: the tool's own font
    CString m_strTextStyle;

    BOOL IsNetLabel() const { return m_nToolId == kNetLabelCommand; }

    BOOL Release(CPoint point) override;
    void ToolCommand(CView* pView) override;
    const ToolCommandEntry* GetCommandTable() override;
    CDrawObj* CreateResult(int nFlag) override;

    // The font of a database text or label (the face name cleared for a text style, escapement
    // 0) and the rotation code of its escapement.
    LOGFONT ElementFont(int* pnRotation) const;

protected:
    // A net label's box sits beside the point by the font's rotation.
    CPoint BoxCorner(CPoint point) const override;
    CDrawObj* CreateNetLabel();
};

// 0 and 3600 give 0, 900 gives 1, 1800 gives 2, 2700 gives 3; anything else 0.
int RotationCodeOfEscapement(int nEscapement);
