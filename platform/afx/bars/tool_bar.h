// CToolBar: a row of buttons with images from one bitmap strip. A click on an enabled button sends
// its command to the frame; at idle time each button's state (enabled, checked) comes from the
// command's update handler, as a menu item's does. The toolbar resource (RT_TOOLBAR, a
// WdToolBarTemplate) gives the image size and the button ids (0 for a separator); the bitmap of
// the same number the images.
#pragma once

#include "platform/afx/bars/control_bar.h"
#include "platform/win/gdi/gdi.h"

#include <cstdint>
#include <vector>

struct WdToolBarTemplate {
    WORD wWidth; // of one image
    WORD wHeight;
    const UINT* items; // command ids in button order, ID_SEPARATOR for a gap
    size_t count;
};

// Button styles and states (GetButtonStyle / SetButtonStyle).
#define TBBS_BUTTON 0x0000u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_CHECKBOX 0x0002u
#define TBBS_GROUP 0x0004u
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_PRESSED 0x0100u
#define TBBS_CHECKED 0x0200u
#define TBBS_DISABLED 0x0400u
#define TBBS_INDETERMINATE 0x0800u

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource);
    // The images, a strip of m_sizeImage cells; the bar takes the bitmap.
    BOOL LoadBitmap(UINT nIDResource);
    void SetBitmap(HBITMAP hbmImageWell);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The button's rectangle in the bar (a derived bar may lay its buttons out otherwise).
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();

    DECLARE_MESSAGE_MAP()

protected:
    struct Button {
        UINT nID;
        UINT nStyle;
        int iImage;
    };
    int HitTest(CPoint point) const;
    void InvalidateButton(int nIndex);
    void DrawButton(HDC hDC, int nIndex, const RECT& rect);
    void DrawGrayedImage(HDC hDC, int iImage, int x, int y);
    void OnPaint();

    std::vector<Button> m_buttons;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    HBITMAP m_hbmImageWell = nullptr;
    int m_iButtonCapture = -1;

private:
    // An image well's pixels, its rows top first in 32 bits.
    struct WellPixels {
        HBITMAP hWell;
        int nWidth;
        int nLines;
        std::vector<uint32_t> rows;
    };
    // The pixels of the current well, or null. A paint reads each well once for all its disabled
    // buttons; outside a paint the well is read afresh.
    const WellPixels* ReadWell(HDC hDC);
    std::vector<WellPixels> m_wells;
    bool m_bPainting = false;

    friend class CToolCmdUI;
};
