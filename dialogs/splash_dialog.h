// The two picture dialogs that present the program: the modeless splash window of the start-up
// and the modal About box. Each shows the application's bitmap (bitmap 2000 when it cannot be
// loaded) as its whole background and paints the program's texts over it.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/gdi/gdi_object.h"

class CDC;

// What the two share: the caller's text, the picture and its size.
class CPictureDialog : public CDialog {
public:
    CString m_strText; // kept, not shown

protected:
    // A null text is kept as an empty one.
    explicit CPictureDialog(LPCSTR lpszText);
    CPictureDialog(UINT nTemplate, LPCSTR lpszText);

    // The picture at the top left, as far as that size reaches.
    void DrawPicture(CDC& dc, int nWidth, int nHeight);

    CBitmap m_bitmap;
    CSize m_sizeBitmap{0, 0};
};

class CSplashDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CSplashDialog)
public:
    static constexpr UINT kTemplate = 2001;
    static constexpr UINT kTextControl = 2201;

    // Creates the modeless window at once.
    CSplashDialog(LPCSTR lpszText, CWnd* pParentWnd);
    // Destroys the window.
    ~CSplashDialog() override;

    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

class CAboutDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CAboutDialog)
public:
    static constexpr UINT kTemplate = 2002;
    // The room below the picture for the OK button.
    static constexpr int kButtonBand = 70;

    explicit CAboutDialog(LPCSTR lpszText);

    BOOL OnInitDialog() override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

// The program's stored lines (1 to 3), unscrambled, trailing blanks removed.
CString GetStoredLine(int nLine);
// The value of a "label: value" line: what follows the first colon, or the whole line when the
// colon is missing or first.
CString StoredLineValue(const CString& line);
// Loads the bitmap, or bitmap 2000 when it cannot be loaded; its size into rSize.
BOOL LoadPictureBitmap(CBitmap& rBitmap, UINT nBitmapID, CSize& rSize);
