// Text objects and text items: measuring, wrapping and unwrapping, the refusal of a word that
// does not fit, the box below readable size, rotations, overbars, archives and row items.
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "graphics/text/draw_text.h"
#include "graphics/text/text_item.h"
#include "graphics_fixture.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

LOGFONT Font(int nHeight, LPCSTR lpszFace = "DejaVu Sans") {
    LOGFONT logFont{};
    logFont.lfHeight = nHeight;
    logFont.lfWeight = FW_NORMAL;
    std::strncpy(logFont.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return logFont;
}

// Metrics and extents as the measuring code sees them: a screen DC with the font selected.
struct Measure {
    explicit Measure(const LOGFONT& logFont) {
        dc.CreateDC(nullptr, "DISPLAY", nullptr, nullptr);
        LOGFONT withWidth = logFont;
        TEXTMETRIC probe{};
        GetFontMetrics(withWidth, &probe);
        if (withWidth.lfWidth == 0)
            withWidth.lfWidth = probe.tmAveCharWidth;
        font.CreateFontIndirect(&withWidth);
        pOld = dc.SelectObject(&font);
        dc.GetTextMetrics(&tm);
    }
    ~Measure() { dc.SelectObject(pOld); }
    int Width(LPCSTR s) { return dc.GetTextExtent(s, static_cast<int>(std::strlen(s))).cx; }
    CDC dc;
    CFont font;
    CFont* pOld = nullptr;
    TEXTMETRIC tm{};
};

int Even(int n) {
    return n % 2 != 0 ? n + 1 : n;
}

} // namespace

using TextTest = GraphicsTest;

TEST_F(TextTest, OneLineIsMeasuredToItsExtentLessTheDescent) {
    const LOGFONT font = Font(-16);
    Measure m(font);
    CDrawText text("Wire", CPoint(10, 20), font, 40, 0);
    EXPECT_EQ(text.m_rect.left, 10);
    EXPECT_EQ(text.m_rect.top, 20);
    EXPECT_EQ(text.m_rect.Width(), Even(m.Width("Wire")));
    EXPECT_EQ(text.m_rect.Height(), Even(m.tm.tmHeight - m.tm.tmDescent));
    EXPECT_EQ(text.m_bTrueType, TMPF_TRUETYPE);
    EXPECT_EQ(text.m_nFormat & 0x100u, 0x100u);
    EXPECT_EQ(text.m_nFormat & kTextMeasuring, 0u);
}

// Text placed at a point has no box to wrap into: even a line wider than the widest wrap keeps
// its words on one line, for plain text and for a block with overbars alike.
TEST_F(TextTest, TextPlacedAtAPointStaysOnOneLineHoweverLong) {
    const LOGFONT font = Font(-16);
    Measure m(font);
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "wire A1 ";
    ASSERT_GT(m.Width(words.c_str()), 3200);
    const CDrawText text(words.c_str(), CPoint(10, 20), font, 40, 0);
    EXPECT_EQ(text.m_strText, CString(words.c_str()));
    EXPECT_EQ(text.m_rect,
              CRect(10, 20, 10 + Even(m.Width(words.c_str())), 20 + Even(m.tm.tmHeight - m.tm.tmDescent)));
    CDrawTextBlock block(("w\\" + words).c_str(), CPoint(10, 20), font, 40, 0);
    EXPECT_EQ(block.m_strText, CString(("w" + words).c_str()));
    EXPECT_EQ(block.m_rect.Height(), text.m_rect.Height());
}

TEST_F(TextTest, WrapBreaksAtSpacesAndUnwrapsAgain) {
    const LOGFONT font = Font(-16);
    Measure m(font);
    CDrawText text("Alpha Beta", CPoint(0, 0), font, 40, 0);
    // Only the first word fits: the space becomes a soft break.
    text.m_rect.SetRect(0, 0, m.Width("Alpha") + 2, 100);
    CRect rect = text.m_rect;
    text.m_nFormat |= kTextMeasuring;
    CSelectScope select(&m.dc, m_pCache->GetTextFont(nullptr, text.m_nFont, 0, 100));
    EXPECT_EQ(text.LayoutText(&m.dc, rect, 0, 100, TRUE, TRUE), 2 * m.tm.tmHeight);
    EXPECT_EQ(text.m_strText, CString("Alpha\rBeta"));
    EXPECT_EQ(rect.Width(), m.Width("Alpha"));
    EXPECT_FALSE(text.TextDiffers("Alpha Beta"));
    // A word wider than the box keeps its letters together and breaks at the space after it.
    CDrawText word("Connector a", CPoint(0, 0), font, 40, 0);
    word.m_nFormat |= kTextMeasuring;
    rect.SetRect(0, 0, m.Width("Conn") + 1, 100);
    EXPECT_EQ(word.LayoutText(&m.dc, rect, 0, 100, TRUE, TRUE), 2 * m.tm.tmHeight);
    EXPECT_EQ(word.m_strText, CString("Connector\ra"));
    EXPECT_EQ(rect.Width(), m.Width("Connector"));
    // Exactly as wide as the whole text: it stays on one line.
    rect.SetRect(0, 0, m.Width("Alpha Beta"), 100);
    EXPECT_EQ(text.LayoutText(&m.dc, rect, 0, 100, TRUE, TRUE), m.tm.tmHeight);
    EXPECT_EQ(text.m_strText, CString("Alpha Beta"));
    // Wide enough again: the soft break is a space once more.
    text.m_strText = "Alpha\rBeta";
    rect.SetRect(0, 0, 1000, 100);
    EXPECT_EQ(text.LayoutText(&m.dc, rect, 0, 100, TRUE, TRUE), m.tm.tmHeight);
    EXPECT_EQ(text.m_strText, CString("Alpha Beta"));

    // A hard break stays a break.
    CDrawText hard("One\r\nTwo", CPoint(0, 0), font, 40, 0);
    rect.SetRect(0, 0, 1000, 100);
    hard.m_nFormat |= kTextMeasuring;
    EXPECT_EQ(hard.LayoutText(&m.dc, rect, 0, 100, TRUE, TRUE), 2 * m.tm.tmHeight);
    EXPECT_EQ(hard.m_strText, CString("One\r\nTwo"));
    // Unwrapped, the widest line gives the width, also when a narrower one follows it.
    CDrawText lines("Longest line\r\nab", CPoint(0, 0), font, 40, 0);
    rect.SetRect(0, 0, 10, 100);
    lines.m_nFormat |= kTextMeasuring;
    EXPECT_EQ(lines.LayoutText(&m.dc, rect, 0, 100, TRUE, FALSE), 2 * m.tm.tmHeight);
    EXPECT_EQ(rect.Width(), m.Width("Longest line"));
}

TEST_F(TextTest, AWordWiderThanTheBoxWithNoSpaceAfterItIsRefused) {
    const LOGFONT font = Font(-16);
    Measure m(font);
    CDrawText text("Connector", CPoint(0, 0), font, 40, 0);
    CRect narrow(0, 0, 10, 100);
    text.m_nFormat |= kTextMeasuring;
    CSelectScope select(&m.dc, m_pCache->GetTextFont(nullptr, text.m_nFont, 0, 100));
    EXPECT_EQ(text.LayoutText(&m.dc, narrow, 0, 100, TRUE, TRUE), -1);
    EXPECT_EQ(narrow, CRect(0, 0, 10, 100)) << "a failed pass leaves the rectangle";
    text.m_nFormat &= ~kTextMeasuring;
    // The search for a space ends at the end of a longer word too.
    CDrawText longer("ConnectorHousingLatchPlate", CPoint(0, 0), font, 40, 0);
    longer.m_nFormat |= kTextMeasuring;
    EXPECT_EQ(longer.LayoutText(&m.dc, narrow, 0, 100, TRUE, TRUE), -1);
    EXPECT_EQ(longer.m_strText, CString("ConnectorHousingLatchPlate"));

    // A refused drag that broke the text before it failed puts the text back on its one line.
    CDrawText spaced("a Connector", CPoint(0, 0), font, 40, 0);
    const CRect wide = spaced.m_rect;
    EXPECT_EQ(spaced.SetRectFromHandle(6, CPoint(-wide.Width() + 4, 0), nullptr, 0, FALSE), 0);
    EXPECT_EQ(spaced.m_strText, CString("a Connector"));
    EXPECT_NEAR(spaced.m_rect.Height(), wide.Height(), 1);

    // A handle drag that would need it keeps the old rectangle and answers 0.
    const CRect before = text.m_rect;
    EXPECT_EQ(text.SetRectFromHandle(6, CPoint(-text.m_rect.Width() + 4, 0), nullptr, 0, FALSE), 0);
    // Laid out again in its old rectangle: the measured size, without the even rounding.
    EXPECT_EQ(text.m_rect.TopLeft(), before.TopLeft());
    EXPECT_NEAR(text.m_rect.Width(), before.Width(), 1);
    EXPECT_NEAR(text.m_rect.Height(), before.Height(), 1);
    CDrawText two("Wide a", CPoint(0, 0), font, 40, 0);
    EXPECT_EQ(
        two.SetRectFromHandle(6, CPoint(m.Width("Wide") + 2 - two.m_rect.Width(), 0), nullptr, 0, FALSE), 1);
    EXPECT_EQ(two.m_strText, CString("Wide\ra"));
    EXPECT_EQ(two.m_rect.Width(), m.Width("Wide"));
    // A text already being measured wraps into the dragged width all the same.
    CDrawText measuring("Wide a", CPoint(0, 0), font, 40, 0);
    measuring.m_nFormat |= kTextMeasuring;
    EXPECT_EQ(measuring.SetRectFromHandle(6, CPoint(m.Width("Wide") + 2 - measuring.m_rect.Width(), 0),
                                          nullptr, 0, FALSE),
              1);
    EXPECT_EQ(measuring.m_strText, CString("Wide\ra"));
}

// The frame dragged for a text stands where the drag has taken it.
TEST_F(TextTest, TheDragFrameOfATextStandsAtTheOffset) {
    CDrawText text("Wire", CPoint(10, 20), Font(-16), 40, 0);
    const CPoint offset(30, 5);
    for (const CPoint* pOffset : {static_cast<const CPoint*>(nullptr), &offset}) {
        RecordingDC rec;
        text.DrawXor(&rec.m_dc, m_pCache.get(), 100, pOffset);
        const auto rects = CallsOf(rec.Calls(), META_RECTANGLE);
        ASSERT_EQ(rects.size(), 1u);
        const CPoint shift = pOffset != nullptr ? *pOffset : CPoint(0, 0);
        // Rectangle records hold bottom, right, top, left.
        EXPECT_EQ(rects[0].Param(3), text.m_rect.left + shift.x);
        EXPECT_EQ(rects[0].Param(2), text.m_rect.top + shift.y);
    }
}

// A text given a larger document font grows on its one line: it is measured again, not wrapped
// into the width the smaller font gave it.
TEST_F(TextTest, ATextGivenALargerFontGrowsOnItsLine) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:larger");
    const int nLarge = document.AddFont(Font(-32));
    CDrawText text("Alpha Beta", CPoint(0, 0), Font(-16), 40, 0);
    const CRect small = text.m_rect;
    text.SetFontRef(0, &document, nLarge);
    EXPECT_EQ(text.m_strText, CString("Alpha Beta"));
    EXPECT_GT(text.m_rect.Width(), small.Width());
    const CDrawText fresh("Alpha Beta", CPoint(0, 0), &document, nLarge, 40, 0);
    EXPECT_EQ(text.m_rect, fresh.m_rect) << "one line, as a text made in that font";
}

TEST_F(TextTest, SmallTextIsABoxInItsColour) {
    const LOGFONT font = Font(-16);
    CDrawText text("Label", CPoint(0, 0), font, 9, 0);
    {
        RecordingDC rec;
        text.Draw(&rec.m_dc, m_pCache.get(), 25); // a 4-pixel font
        const auto calls = rec.Calls();
        EXPECT_TRUE(CallsOf(calls, META_EXTTEXTOUT).empty());
        const auto brushes = CallsOf(calls, META_CREATEBRUSHINDIRECT);
        ASSERT_FALSE(brushes.empty());
        EXPECT_EQ(brushes[0].Dword(1), RGB(255, 0, 0));
    }
    text.m_nSelect = 2;
    RecordingDC rec;
    text.Draw(&rec.m_dc, m_pCache.get(), 25);
    EXPECT_EQ(CallsOf(rec.Calls(), META_CREATEBRUSHINDIRECT)[0].Dword(1), m_pCache->GetColor(251));
    RecordingDC readable;
    text.Draw(&readable.m_dc, m_pCache.get(), 100);
    const auto texts = CallsOf(readable.Calls(), META_EXTTEXTOUT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Param(2), 5) << "the five bytes of the label";
}

TEST_F(TextTest, RotationsTurnByQuartersAndKeepTheCorner) {
    const LOGFONT font = Font(-16);
    CDrawText text("Bus", CPoint(100, 100), font, 40, 0);
    text.Rotate(-90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(text.m_nAngle, 2700);
    EXPECT_EQ(text.m_rect.TopLeft(), CPoint(100, 100)) << "the corner stays where it was";
    EXPECT_GT(text.m_rect.Height(), text.m_rect.Width()) << "a vertical text";
    text.Rotate(450, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(text.m_nAngle, 2700);
    text.Rotate(180, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(text.m_nAngle, 900);
    text.Rotate(-270, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(text.m_nAngle, 1800);
    EXPECT_EQ(text.GetLogFont().lfEscapement, 1800);
    // A turn measures the text again without wrapping it: short lines stay apart.
    CDrawText lines("A1\rB2\rConnector", CPoint(100, 100), font, 40, 0);
    lines.Rotate(90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(lines.m_strText, CString("A1\rB2\rConnector"));
}

// A line measured at each quarter angle starts at the box's corner for that angle and runs away
// from it; the descent comes off the side below the line.
TEST_F(TextTest, EachQuarterAngleMeasuresFromItsOwnCorner) {
    const LOGFONT font = Font(-16);
    Measure m(font);
    const int w = m.Width("Wire");
    const int h = m.tm.tmHeight;
    const int d = m.tm.tmDescent;
    const struct {
        int nAngle;
        CRect expected;
    } cases[] = {{0, CRect(100, 100, 100 + w, 100 + h - d)},
                 {900, CRect(100, 200 - w, 100 + h - d, 200)},
                 {1800, CRect(300 - w, 200 - h + d, 300, 200)},
                 {2700, CRect(300 - h + d, 100, 300, 100 + w)}};
    const auto sides = [](const CRect& r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
    CDrawText text("Wire", CPoint(10, 20), font, 40, 0);
    text.m_nFormat |= kTextMeasuring;
    for (const auto& c : cases) {
        CRect rect(100, 100, 300, 200);
        EXPECT_EQ(text.LayoutText(&m.dc, rect, c.nAngle, 100, TRUE, FALSE), h) << c.nAngle;
        EXPECT_EQ(sides(rect), sides(c.expected)) << c.nAngle;
    }
}

TEST_F(TextTest, OverbarsMarkTheCharactersBeforeTheirBackslashes) {
    const LOGFONT font = Font(-16);
    Measure m(font);
    CDrawTextBlock block("A\\B\\C", CPoint(0, 0), font, 40, 0);
    EXPECT_EQ(block.m_strText, CString("ABC"));
    EXPECT_EQ(block.m_strSource, CString("A\\B\\C"));
    MemoryCanvas canvas(100, 40);
    block.Draw(&canvas.m_dc, m_pCache.get(), 100);
    ASSERT_NE(block.m_pOverbars, nullptr);
    ASSERT_EQ(block.m_pOverbars->GetChildCount(), 2);
    auto* pFirst = static_cast<CDrawLine*>(block.m_pOverbars->GetChild(0));
    auto* pSecond = static_cast<CDrawLine*>(block.m_pOverbars->GetChild(1));
    EXPECT_EQ(pFirst->m_ptStart, CPoint(0, 0));
    EXPECT_EQ(pFirst->m_ptEnd, CPoint(m.Width("A"), 0));
    EXPECT_EQ(pSecond->m_ptStart, CPoint(m.Width("A"), 0));
    EXPECT_EQ(pSecond->m_ptEnd, CPoint(m.Width("A") + m.Width("B"), 0));
    EXPECT_FALSE(block.m_bNeedsLayout);

    // Multibyte characters are whole characters.
    CDrawTextBlock umlaut("Ü\\x", CPoint(0, 0), font, 40, 0);
    umlaut.Draw(&canvas.m_dc, m_pCache.get(), 100);
    ASSERT_EQ(umlaut.m_pOverbars->GetChildCount(), 1);
    EXPECT_EQ(static_cast<CDrawLine*>(umlaut.m_pOverbars->GetChild(0))->m_ptEnd.x, m.Width("Ü"));

    block.Rotate(90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(block.m_pOverbars->GetChildCount(), 0);
    EXPECT_TRUE(block.m_bNeedsLayout);
    // Turned a quarter either way, the bars run down the text.
    for (const int nTurn : {0, 180}) {
        block.Rotate(nTurn, CPoint(0, 0), TRUE, 0, FALSE);
        block.Draw(&canvas.m_dc, m_pCache.get(), 100);
        ASSERT_EQ(block.m_pOverbars->GetChildCount(), 2) << block.m_nAngle;
        for (int i = 0; i < 2; ++i) {
            auto* pBar = static_cast<CDrawLine*>(block.m_pOverbars->GetChild(i));
            EXPECT_EQ(pBar->m_ptStart.x, pBar->m_ptEnd.x) << block.m_nAngle;
            EXPECT_NE(pBar->m_ptStart.y, pBar->m_ptEnd.y) << block.m_nAngle;
        }
    }
}

// Upright, a block at a point covers the text it shows, backslashes dropped, and its overbar
// group starts over it.
TEST_F(TextTest, AnUprightBlockCoversTheTextItShows) {
    const LOGFONT font = Font(-16);
    const struct {
        LPCSTR lpszSource;
        LPCSTR lpszShown;
    } cases[] = {{"A\\B\\C", "ABC"},
                 {"Wire", "Wire"},
                 {"\\", ""},
                 {"WWWWWWWWWWWWWWWWWWWW\\i", "WWWWWWWWWWWWWWWWWWWWi"}};
    for (const auto& c : cases) {
        CDrawTextBlock block(c.lpszSource, CPoint(10, 20), font, 40, 0);
        const CDrawText plain(c.lpszShown, CPoint(10, 20), font, 40, 0);
        EXPECT_EQ(block.m_rect, plain.m_rect) << c.lpszSource;
        ASSERT_NE(block.m_pOverbars, nullptr);
        EXPECT_EQ(block.m_pOverbars->m_rect.TopLeft(), plain.m_rect.TopLeft()) << c.lpszSource;
    }
}

// A turned block at a point is measured three times, as a plain text is when measured twice after
// it was made: each measurement's even rounding moves the corner a turned text starts from, and
// the block stands where the third one puts it. None of them wraps: short lines stay apart.
TEST_F(TextTest, ATurnedBlockStandsWhereItsThirdMeasurementPutsIt) {
    for (const int nAngle : {900, 1800, 2700})
        for (LPCSTR lpszText : {"Wire", "A1\rB2\rConnector"}) {
            LOGFONT font = Font(-16);
            font.lfEscapement = nAngle;
            const CDrawTextBlock block(lpszText, CPoint(10, 20), font, 40, 0);
            CDrawText plain(lpszText, CPoint(10, 20), font, 40, 0);
            plain.MeasureText(FALSE);
            plain.MeasureText(FALSE);
            EXPECT_EQ(block.m_rect, plain.m_rect) << nAngle << " " << lpszText;
            EXPECT_EQ(block.m_strText, CString(lpszText)) << nAngle;
        }
}

// A copy at an offset carries its overbars by that offset once: the lines and their group's
// rectangle stay over the letters they mark.
TEST_F(TextTest, ACopyAtAnOffsetMovesItsOverbarsOnce) {
    const LOGFONT font = Font(-16);
    CDrawTextBlock block("A\\B", CPoint(0, 0), font, 40, 0);
    MemoryCanvas canvas(100, 40);
    block.Draw(&canvas.m_dc, m_pCache.get(), 100);
    ASSERT_NE(block.m_pOverbars, nullptr);
    ASSERT_EQ(block.m_pOverbars->GetChildCount(), 1);
    const CPoint offset(30, 7);
    std::unique_ptr<CDrawObj> pCopy(block.CloneOffset(offset, 0));
    auto* pClone = dynamic_cast<CDrawTextBlock*>(pCopy.get());
    ASSERT_NE(pClone, nullptr);
    ASSERT_NE(pClone->m_pOverbars, nullptr);
    CRect expected = block.m_pOverbars->m_rect;
    expected.OffsetRect(offset);
    EXPECT_EQ(pClone->m_pOverbars->m_rect, expected);
    ASSERT_EQ(pClone->m_pOverbars->GetChildCount(), 1);
    const auto* pLine = static_cast<CDrawLine*>(block.m_pOverbars->GetChild(0));
    const auto* pMoved = static_cast<CDrawLine*>(pClone->m_pOverbars->GetChild(0));
    EXPECT_EQ(pMoved->m_ptStart, pLine->m_ptStart + offset);
    EXPECT_EQ(pMoved->m_ptEnd, pLine->m_ptEnd + offset);
}

TEST_F(TextTest, ArchivesReadBackWithAnApplicationFontAndRefuseOddAngles) {
    const LOGFONT font = Font(-16);
    CDrawTextBlock block("N\\et", CPoint(5, 5), font, 9, 0);
    MemoryCanvas canvas(100, 40);
    block.Draw(&canvas.m_dc, m_pCache.get(), 100);
    CDrawGroup group;
    group.AddChild(new CDrawLine(CPoint(0, 0), CPoint(50, 0), 9, 0, 0));
    group.AddChild(block.CloneOffset(CPoint(0, 0), 0));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&group);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));

    auto load = [&](std::vector<BYTE> data) -> std::unique_ptr<CObject> {
        CMemFile in(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&in, CArchive::load);
        try {
            return std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CDrawGroup)));
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
            e->Delete();
            return nullptr;
        }
    };
    std::unique_ptr<CObject> loaded = load(bytes);
    auto* pGroup = dynamic_cast<CDrawGroup*>(loaded.get());
    ASSERT_NE(pGroup, nullptr);
    auto* pBlock = dynamic_cast<CDrawTextBlock*>(pGroup->GetChild(1));
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->m_strSource, CString("N\\et"));
    EXPECT_EQ(pBlock->m_pFontDoc, nullptr);
    EXPECT_TRUE(SameLogFont(pBlock->GetLogFont(), *m_pCache->GetLogFont(nullptr, block.m_nFont)));
    EXPECT_EQ(pBlock->m_pOverbars->GetChildCount(), 1) << "the saved overbars come back";
    EXPECT_EQ(pBlock->m_nSelect, 0);
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(load(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n))),
                  nullptr)
            << "cut at " << n;

    // The escapement field of the text's font record holds its angle; 450 is no angle of a text.
    CDrawText text("Odd", CPoint(0, 0), font, 9, 0);
    CMemFile odd;
    {
        CArchive ar(&odd, CArchive::store);
        ar.WriteObject(&text);
        ar.Close();
    }
    std::vector<BYTE> oddBytes(static_cast<size_t>(odd.GetLength()));
    odd.SeekToBegin();
    odd.Read(oddBytes.data(), static_cast<UINT>(oddBytes.size()));
    const size_t nEscapement =
        2 + 2 + 2 + 9 + 16 + 2 + 1 + 3 + 8; // tag, schema, name, base, string, height, width
    ASSERT_EQ(oddBytes[nEscapement], 0);
    oddBytes[nEscapement] = 0xC2; // 450
    oddBytes[nEscapement + 1] = 0x01;
    CMemFile in(oddBytes.data(), static_cast<UINT>(oddBytes.size()));
    CArchive ar(&in, CArchive::load);
    EXPECT_THROW(
        {
            try {
                delete ar.ReadObject(RUNTIME_CLASS(CDrawText));
            } catch (CArchiveException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST_F(TextTest, ScaleMakesAnApplicationFont) {
    const LOGFONT font = Font(-20);
    CDrawText text("Scaled", CPoint(0, 0), font, 40, 0);
    const int nBefore = text.m_nFont;
    text.Scale(100, 100, CPoint(0, 0));
    EXPECT_EQ(text.m_nFont, nBefore);
    text.Scale(50, 200, CPoint(0, 0));
    EXPECT_NE(text.m_nFont, nBefore);
    EXPECT_EQ(text.GetLogFont().lfHeight, -40);
    EXPECT_EQ(text.GetLogFont().lfWidth, m_pCache->GetLogFont(nullptr, nBefore)->lfWidth / 2);

    // A text in a document's font takes an equal application font, also when not resized.
    CModelEngine engine;
    CModelDocument document(&engine, "mem:scaled");
    CDrawText inDocument("Scaled", CPoint(0, 0), &document, document.AddFont(font), 40, 0);
    ASSERT_EQ(inDocument.m_pFontDoc, &document);
    inDocument.Scale(100, 100, CPoint(0, 0));
    EXPECT_EQ(inDocument.m_pFontDoc, nullptr);
    EXPECT_EQ(inDocument.GetLogFont().lfHeight, -20);

    // Without a cache to add the font to, a scaled text keeps its font and scales its box.
    CDrawText plain("Scaled", CPoint(0, 0), font, 40, 0);
    const CRect rect = plain.m_rect;
    m_host.m_pCache = nullptr;
    EXPECT_EQ(plain.Scale(50, 200, CPoint(0, 0)), 1);
    m_host.m_pCache = m_pCache.get();
    EXPECT_EQ(plain.m_nFont, nBefore);
    EXPECT_EQ(plain.m_rect.Height(), 2 * rect.Height());
}

TEST(TextItemTest, RangesHitsAndWords) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 300, 30);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 300, 30, WHITENESS);
    CStringTextItem item("abc defg");
    EXPECT_EQ(item.GetClassCode(), 7);
    EXPECT_EQ(item.GetLength(), 8);
    const int nAll = dc.GetTextExtent("abc defg", 8).cx;
    int nStart = 4, nEnd = 4;
    item.ExtendToWord(nStart, nEnd);
    EXPECT_EQ(nStart, 4);
    EXPECT_EQ(nEnd, 7);
    nStart = 2;
    nEnd = 2;
    item.ExtendToWord(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 2);
    nStart = 0;
    nEnd = 0;
    item.ExtendToWord(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 2) << "a word from the first character";
    nStart = 8;
    nEnd = 7;
    item.ExtendToWord(nStart, nEnd);
    EXPECT_EQ(nStart, 4) << "from just past the end, back to the last word's start";
    // Positions outside the text, a missed hit among them, are left as they are.
    for (const int nOutside : {-1, kBeforeFirst, kAfterLast, 20}) {
        nStart = nOutside;
        nEnd = nOutside;
        item.ExtendToWord(nStart, nEnd);
        EXPECT_EQ(std::make_pair(nStart, nEnd), std::make_pair(nOutside, nOutside));
    }

    int x = -5;
    EXPECT_EQ(item.HitTestChar(&dc, &x), kBeforeFirst);
    x = nAll + 10;
    EXPECT_EQ(item.HitTestChar(&dc, &x), kAfterLast);
    x = dc.GetTextExtent("abc d", 5).cx - 1;
    EXPECT_EQ(item.HitTestChar(&dc, &x), 4);
    EXPECT_EQ(item.HitTestChar(&dc, nullptr), -1);
    // In the last of characters wider than the font's average, the hit is the last character.
    CStringTextItem wide("WWW");
    x = dc.GetTextExtent("WWW", 3).cx - 1;
    EXPECT_EQ(wide.HitTestChar(&dc, &x), 2);

    // The whole visible line, to the clip box's right edge; twice is no mark.
    item.DrawRange(&dc, CPoint(0, 0), kBeforeFirst, kAfterLast);
    EXPECT_EQ(dc.GetPixel(299, 1), RGB(0, 0, 0));
    item.DrawRange(&dc, CPoint(0, 0), kBeforeFirst, kAfterLast);
    EXPECT_EQ(dc.GetPixel(299, 1), RGB(255, 255, 255));
    // A range ending before the first character marks nothing.
    for (const int nBefore : {kBeforeFirst, -1}) {
        item.DrawRange(&dc, CPoint(0, 0), kBeforeFirst, nBefore);
        EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255)) << nBefore;
    }
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    item.DrawRange(&dc, CPoint(0, 0), 6, 10); // past the end by three characters
    const int nLeft = dc.GetTextExtent("abc de", 6).cx;
    const int nRight = nLeft + 5 * (tm.tmAveCharWidth + tm.tmExternalLeading);
    EXPECT_EQ(dc.GetPixel(nRight - 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(nRight, 1), RGB(255, 255, 255));
    item.DrawRange(&dc, CPoint(0, 0), kAfterLast, 3);
    EXPECT_EQ(dc.GetPixel(nRight - 1, 1), RGB(0, 0, 0)) << "an empty range marks nothing";
    item.DrawRange(&dc, CPoint(0, 0), 6, 10);
    // A range that ends just past the last character is estimated as one past the end is.
    item.DrawRange(&dc, CPoint(0, 0), 6, 8);
    const int nPast = nLeft + 3 * (tm.tmAveCharWidth + tm.tmExternalLeading);
    EXPECT_EQ(dc.GetPixel(nPast - 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(nPast, 1), RGB(255, 255, 255));
    item.DrawRange(&dc, CPoint(0, 0), 6, 8);
    // So is one that starts just past the last character.
    const int nEstimate = tm.tmAveCharWidth + tm.tmExternalLeading;
    item.DrawRange(&dc, CPoint(0, 0), 8, 9);
    EXPECT_EQ(dc.GetPixel(8 * nEstimate, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(10 * nEstimate - 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(10 * nEstimate, 1), RGB(255, 255, 255));
    item.DrawRange(&dc, CPoint(0, 0), 8, 9);
    // A range that ends at the first character marks it.
    item.DrawRange(&dc, CPoint(0, 0), kBeforeFirst, 0);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
    item.DrawRange(&dc, CPoint(0, 0), kBeforeFirst, 0);

    // The line's visible part runs to the clip box's right edge; a line below the box shows none.
    CRect visible;
    EXPECT_TRUE(item.GetVisibleRect(&dc, CPoint(0, 2), &visible));
    EXPECT_EQ(visible, CRect(0, 2, 300, std::min(30, 2 + static_cast<int>(tm.tmHeight))));
    for (int y : {40, 30}) {
        EXPECT_FALSE(item.GetVisibleRect(&dc, CPoint(0, y), &visible)) << y;
        EXPECT_TRUE(visible.IsRectEmpty()) << y;
    }
    EXPECT_FALSE(item.GetVisibleRect(&dc, CPoint(300, 2), &visible)) << "a line starting at its right edge";
    EXPECT_TRUE(visible.IsRectEmpty());
    dc.SelectObject(pOld);
}

// Zoomed in, the clip box's right edge in logical units falls short of the last device column:
// the mark to the end of the line still reaches it.
TEST(TextItemTest, TheMarkToTheLineEndReachesTheLastColumnOfAZoomedView) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 301, 30);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 301, 30, WHITENESS);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(3, 3);
    CStringTextItem item("abc");
    item.DrawRange(&dc, CPoint(0, 0), kBeforeFirst, kAfterLast);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetPixel(300, 1), RGB(0, 0, 0));
    dc.SelectObject(pOld);
}

// A click inside any character, or just past its right edge, finds its first byte, the last one
// and characters of two bytes too, and in wide letters, where the first guess from the average
// width lands past the last character.
TEST(TextItemTest, EveryCharacterIsFoundUnderItsMiddle) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (LPCSTR lpszText : {"abc defg", "x\xc3\xa9y \xc3\xb1", "W", "WMWMWM"}) {
        CStringTextItem item(lpszText);
        const int nLength = item.GetLength();
        for (int nAt = 0; nAt < nLength;) {
            const int nSize =
                static_cast<int>(WdCharSizeUtf8(lpszText + nAt, static_cast<size_t>(nLength - nAt)));
            const int nLeft = dc.GetTextExtent(lpszText, nAt).cx;
            int x = nLeft + dc.GetTextExtent(lpszText + nAt, nSize).cx / 2;
            EXPECT_EQ(item.HitTestChar(&dc, &x), nAt) << lpszText << " at " << x;
            // The column just past a character's right edge still takes it.
            x = dc.GetTextExtent(lpszText, nAt + nSize).cx + 1;
            EXPECT_EQ(item.HitTestChar(&dc, &x), nAt) << lpszText << " at its edge " << x;
            nAt += nSize;
        }
        int x = dc.GetTextExtent(lpszText, nLength).cx + 2;
        EXPECT_EQ(item.HitTestChar(&dc, &x), kAfterLast) << lpszText;
    }
}

TEST(TextItemTest, StepsKeepTheirDoneState) {
    CControlTextItem step("Move", nullptr, FALSE, 0, 0);
    step.m_nValue = 42;
    EXPECT_EQ(step.SetDoneState(1), 42);
    EXPECT_TRUE(step.m_bDone);
    EXPECT_EQ(step.m_nRedoValue, 42);
    EXPECT_EQ(step.m_nUndoValue, 0);
    EXPECT_EQ(step.SetDoneState(0), 42);
    EXPECT_FALSE(step.m_bDone);
    EXPECT_EQ(step.m_nUndoValue, 42);
    EXPECT_EQ(step.m_nRedoValue, 0);
    EXPECT_EQ(step.SetDoneState(2), 2);
    EXPECT_FALSE(step.m_bDone);
    EXPECT_EQ(step.m_nUndoValue, 42);
}

// A step that sends its message answers the done value for states 0 and 1, and the target's own
// answer for any other state.
TEST(TextItemTest, AMessageStepAnswersWhatItsTargetSaysBeyondDoAndUndo) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return message == WM_USER + 7 ? static_cast<LRESULT>(100 + wParam)
                                      : DefWindowProcA(hwnd, message, wParam, lParam);
    };
    wc.lpszClassName = "WdMessageStepTarget";
    RegisterClassA(&wc);
    HWND hTarget =
        CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hTarget, nullptr);
    CMessageTextItem step("Send", hTarget, WM_USER + 7, nullptr, FALSE, 0, 0);
    step.m_nValue = 5;
    EXPECT_EQ(step.Execute(1), 5);
    EXPECT_TRUE(step.m_bDone);
    EXPECT_EQ(step.Execute(3), 103);
    EXPECT_TRUE(step.m_bDone) << "another state leaves the done state";
    EXPECT_EQ(step.Execute(0), 5);
    EXPECT_FALSE(step.m_bDone);
    DestroyWindow(hTarget);
}

TEST_F(TextTest, GlyphOutlinesOfAnySizeArePolygons) {
    // A large glyph needs more points than a fixed buffer of 500 would hold.
    const LOGFONT font = Font(-400);
    CDrawText text("@", CPoint(0, 0), font, 9, 0);
    RecordingDC rec;
    const HGDIOBJ pen = GetCurrentObject(rec.m_hMeta, OBJ_PEN);
    text.DrawGlyphOutlines(&rec.m_dc, 10, 20, "@g", 0, 100);
    EXPECT_EQ(GetCurrentObject(rec.m_hMeta, OBJ_PEN), pen) << "the DC's own pen comes back";
    const auto polygons = CallsOf(rec.Calls(), META_POLYPOLYGON);
    ASSERT_EQ(polygons.size(), 2u);
    size_t nPoints = 0;
    for (int i = 0; i < polygons[0].Param(0); ++i)
        nPoints += static_cast<size_t>(polygons[0].Param(1 + static_cast<size_t>(i)));
    EXPECT_GT(nPoints, 20u);
}

// Glyph outlines are filled in the mode's colour: in single-colour mode a red text is drawn in
// the single colour like every other line of the sheet.
TEST_F(TextTest, GlyphOutlinesAreFilledInTheSingleColourInThatMode) {
    m_pCache->m_nColorMode = kColorModeSingle;
    CDrawText text("@", CPoint(0, 0), Font(-40), 9, 0);
    RecordingDC rec;
    text.DrawGlyphOutlines(&rec.m_dc, 10, 20, "@", 0, 100);
    EXPECT_NE(m_pCache->FindBrush(kColorSingle, 128, BS_SOLID), nullptr);
    EXPECT_EQ(m_pCache->FindBrush(9, 128, BS_SOLID), nullptr);
}

TEST_F(TextTest, ADocumentFontReadsBackAsAnEqualApplicationFont) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:fonts");
    LOGFONT font = Font(-18);
    font.lfWeight = FW_BOLD;
    font.lfWidth = 7; // (a width of 0 is measured when the font joins the application's table)
    const int nFont = document.AddFont(font);
    CDrawText text("Clock", CPoint(3, 4), &document, nFont, 9, 0);
    EXPECT_EQ(text.m_pFontDoc, &document);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&text);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> loaded(ar.ReadObject(RUNTIME_CLASS(CDrawText)));
    auto* pText = static_cast<CDrawText*>(loaded.get());
    EXPECT_EQ(pText->m_pFontDoc, nullptr);
    EXPECT_TRUE(SameLogFont(pText->GetLogFont(), font));
    EXPECT_EQ(pText->m_strText, CString("Clock"));
    EXPECT_EQ(pText->m_rect, text.m_rect);
}

// A text measured again reuses what it measured only while its text, angle and font are those
// of that measurement: a fresh text object, measuring from nothing, is the reference.
TEST_F(TextTest, MeasuringAgainFollowsTheTextTheAngleAndTheDocumentFont) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:measured");
    document.SetFontTable({Font(-12)});
    auto fresh = [&](LPCSTR lpszText) {
        return CDrawText(lpszText, CPoint(0, 0), &document, 1, 40, 0).m_rect;
    };
    CDrawText text("Net", CPoint(0, 0), &document, 1, 40, 0);
    const CRect small = text.m_rect;
    text.MeasureText(FALSE);
    EXPECT_EQ(text.m_rect, small);

    text.SetText("Netlist");
    text.MeasureText(FALSE);
    EXPECT_EQ(text.m_rect, fresh("Netlist"));
    EXPECT_GT(text.m_rect.Width(), small.Width());

    document.SetFontTable({Font(-24)});
    text.MeasureText(FALSE);
    EXPECT_EQ(text.m_rect, fresh("Netlist"));
    EXPECT_GT(text.m_rect.Height(), small.Height()) << "the larger font of the edited table";

    // Turned and back: the upright measurement is the fresh one again.
    text.Rotate(-90, text.m_rect.TopLeft(), TRUE, 0, FALSE);
    EXPECT_GT(text.m_rect.Height(), text.m_rect.Width());
    text.m_nAngle = 0;
    text.MeasureText(FALSE);
    EXPECT_EQ(text.m_rect.Size(), fresh("Netlist").Size());

    // A wrapped measurement is not an unwrapped one: the soft break counts again unwrapped.
    CDrawText broken("Alpha\rBeta", CPoint(0, 0), &document, 1, 40, 0);
    const CSize twoLines = broken.m_rect.Size();
    broken.m_rect.SetRect(0, 0, 2000, 100);
    broken.MeasureText(TRUE);
    EXPECT_LT(broken.m_rect.Height(), twoLines.cy) << "one line, wrapped into the wide box";
    broken.SetText("Alpha\rBeta");
    broken.MeasureText(FALSE);
    EXPECT_EQ(broken.m_rect.Size(), twoLines);

    // Line feeds are not drawn: they take no width, on one line or on several.
    EXPECT_EQ(fresh("ab\ncd").Width(), fresh("abcd").Width());
    EXPECT_EQ(fresh("abcd\n").Width(), fresh("abcd").Width());
    EXPECT_EQ(fresh("ab\ncd\rx").Width(), fresh("abcd").Width());
}

namespace {

// Counts the layouts it is measured by.
class CountingText : public CDrawText {
public:
    using CDrawText::CDrawText;
    int LayoutText(CDC* pDC, CRect& rect, int nAngle, int nPercent, BOOL bMeasureOnly, BOOL bWrap) override {
        ++m_nLayouts;
        return CDrawText::LayoutText(pDC, rect, nAngle, nPercent, bMeasureOnly, bWrap);
    }
    int m_nLayouts = 0;
};

} // namespace

// A text measured again for the same words, angle and font takes the size it kept; it keeps an
// upright and a turned size, the two a pin text switches between.
TEST_F(TextTest, AMeasurementIsMadeAgainOnlyWhenWhatItDependsOnChanged) {
    CountingText text("Alpha", CPoint(0, 0), Font(-16), 40, 0);
    const CRect alpha = text.m_rect;
    text.MeasureText(FALSE);
    EXPECT_EQ(text.m_nLayouts, 0) << "measured when made";
    EXPECT_EQ(text.m_rect, alpha);
    text.SetText("Beta");
    for (const int nAngle : {0, 0, 900, 0, 900}) {
        text.m_nAngle = nAngle;
        text.MeasureText(FALSE);
    }
    EXPECT_EQ(text.m_nLayouts, 2) << "once upright, once turned";
}
