// CDrawText: one or more lines of text in one font at 0, 90, 180 or 270 degrees, measured so
// that its rectangle is the area the text covers. A carriage return ends a line; followed by a
// line feed it is a hard break, alone it is a soft break the layout put in place of a space.
// CDrawTextBlock: a text whose source marks characters for an overbar with a backslash after
// them. Texts are UTF-8; every walk over them steps over whole characters.
#pragma once

#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "platform/afx/core/string.h"

#include <array>
#include <memory>

class CModelDocument;

// Format bits, with the values of the text drawing flags.
constexpr DWORD kTextWordBreak = 0x10;
constexpr DWORD kTextNoClip = 0x100;
constexpr DWORD kTextMeasuring = 0x400;

class CDrawText : public CDrawObj {
    DECLARE_SERIAL(CDrawText)
public:
    CDrawText();
    CDrawText(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont, int nColor,
              DWORD nFormat);
    CDrawText(LPCSTR lpszText, CPoint point, const LOGFONT& logFont, int nColor, DWORD nFormat);
    CDrawText(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc, int nFont, int nColor,
              DWORD nFormat);
    CDrawText(LPCSTR lpszText, CPoint point, CModelDocument* pDoc, int nFont, int nColor, DWORD nFormat);

    CString m_strText;
    int m_nAngle = 0; // tenths of a degree
    CModelDocument* m_pFontDoc = nullptr;
    int m_nFont = 0;
    DWORD m_nFormat = kTextNoClip;
    int m_bTrueType = 0;

    void MeasureText(BOOL bWrap);
    // Measures (format bit 0x400 set: rewrites rect) or draws the lines into rect. Answers -1
    // when a word longer than the width has no space after it, the total height when measuring
    // only, else 0.
    virtual int LayoutText(CDC* pDC, CRect& rect, int nAngle, int nPercent, BOOL bMeasureOnly, BOOL bWrap);
    virtual void SetText(LPCSTR lpszText);
    void GetTextSize(int* pHeight, int* pWidth);
    // The referenced font with the text's angle as its escapement.
    LOGFONT GetLogFont() const;
    int SetLogFont(const LOGFONT& logFont);
    void GetFontRef(int* pAngle, CModelDocument** ppDoc, int* pFont) const;
    void SetFontRef(int nAngle, CModelDocument* pDoc, int nFont);
    int SetFromLogFont(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont,
                       DWORD nFormat);
    void SetFromFontRef(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc, int nFont,
                        DWORD nFormat);
    // Compares with the text as the user wrote it (soft breaks read as spaces).
    BOOL TextDiffers(LPCSTR lpszText) const;
    // The text as filled glyph outlines, starting at (x, y).
    virtual void DrawGlyphOutlines(CDC* pDC, int x, int y, LPCSTR lpszText, int nAngle, int nPercent);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    // Answers 0 (and keeps the old rectangle) when the text cannot be wrapped into the new width.
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    // nReserved set keeps the text where it is; otherwise its top-left corner stays in place.
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    int GetType() const override;

protected:
    // The point forms, measured only when bMeasure is set: a derived text that sets a text of its
    // own measures once that is in place.
    CDrawText(LPCSTR lpszText, CPoint point, const LOGFONT& logFont, int nColor, DWORD nFormat,
              BOOL bMeasure);
    CDrawText(LPCSTR lpszText, CPoint point, CModelDocument* pDoc, int nFont, int nColor, DWORD nFormat,
              BOOL bMeasure);
    // The font for measuring or drawing, from the application's cache.
    CFont* TextFont(int nAngle, int nPercent) const;
    void InitFromLogFont(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont,
                         DWORD nFormat);
    void InitFromFontRef(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc, int nFont,
                         DWORD nFormat);

private:
    // An unwrapped measurement with what it depends on: the text, its angle and the font it was
    // measured in. The rectangle is relative to the corner the layout starts from, so it holds
    // wherever the text stands. Building, turning and placing a shape asks a text for its size
    // several times over; each asks again only when the text, the angle or the font changed.
    struct CMeasuredText {
        BOOL m_bValid = FALSE;
        BOOL m_bFont = FALSE;
        LOGFONT m_font{};
        int m_nAngle = 0;
        CString m_strText;
        CRect m_extent;
        int m_nTrueType = 0;
    };
    const CMeasuredText* FindMeasured(BOOL bFont, const LOGFONT& font) const;

    // The upright and a turned measurement: the two a pin text switches between.
    std::array<CMeasuredText, 2> m_measured;
    size_t m_nNextMeasured = 0;
};

class CDrawTextBlock : public CDrawText {
    DECLARE_SERIAL(CDrawTextBlock)
public:
    CDrawTextBlock() = default;
    CDrawTextBlock(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont, int nColor,
                   DWORD nFormat);
    CDrawTextBlock(LPCSTR lpszText, CPoint point, const LOGFONT& logFont, int nColor, DWORD nFormat);
    CDrawTextBlock(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc, int nFont,
                   int nColor, DWORD nFormat);
    CDrawTextBlock(LPCSTR lpszText, CPoint point, CModelDocument* pDoc, int nFont, int nColor, DWORD nFormat);
    ~CDrawTextBlock() override;

    std::unique_ptr<CDrawGroup> m_pOverbars;
    BOOL m_bNeedsLayout = FALSE;
    CString m_strSource;

    void SetText(LPCSTR lpszText) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    void Serialize(CArchive& ar) override;
    int GetType() const override;

private:
    void LayoutOverbars(CDC* pDC, int nPercent);
};
