// The front end's shape services on a generated sheet: editing a placed graphic's or text's
// properties (a double click on it, the single-object action) opens its style dialog, the choices reach the
// element, and the shape shows them and is redrawn; the preset text style form hands its result back in the
// request.
#include "app/editor_shape_services.h"
#include "app/palette_doc_template.h"
#include "dbcore/drawings/graphic_element.h"
#include "dialogs/font_style_dialog.h"
#include "dialogs/graphic_style_dialog.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/block_element.h"
#include "foundation/hint.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/shape_types.h"
#include "params/items/list_prop_item.h"
#include "platform/afx/views/view.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <memory>
#include <vector>

namespace wd::test {
namespace {

// The form is found as the active window, so a step may call this only while its form is up; with
// another window active, the messages would go there instead.
HWND Dialog() {
    return ::GetActiveWindow();
}

// The rectangles a view was told to invalidate (hint -2).
class InvalidationView : public CView {
public:
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
        // A missing hint or one of another class gives null, so a rectangle is recorded only when
        // both the number and the class match.
        if (auto* pRect = DYNAMIC_DOWNCAST(CRectHint, pHint); lHint == -2 && pRect != nullptr)
            m_rects.push_back(pRect->m_rect);
    }
    // CView leaves OnDraw pure virtual, so the empty body is what lets the class be created.
    void OnDraw(CDC*) override {}
    std::vector<CRect> m_rects;
};

class ShapeServices : public FrameTest {
protected:
    ShapeServices() : m_design(wd_gen::GraphicsSheet()) {}
    void SetUp() override {
        FrameTest::SetUp();
        // The fixture's services go in before the document opens, and the previous ones are kept
        // for TearDown to put back.
        m_pOldServices = SetShapeServices(&m_services);
        m_pDoc = std::make_unique<CSheetDoc>();
        // A document that deletes itself would go when its last view is removed, and the
        // unique_ptr would then delete it a second time in TearDown.
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->SetGdiCache(&m_cache);
        m_pView = new InvalidationView;
        m_pDoc->AddView(m_pView);
        CShapeRef ref(&m_design.Page(), nullptr, nullptr);
        ASSERT_TRUE(m_pDoc->OnOpenRequest(CDocOpenRequest(&ref)));
    }
    void TearDown() override {
        // The view leaves the document before it is deleted, so the document never holds a
        // dangling view. The document goes next, while the services and the GDI cache it was given
        // still exist.
        m_pDoc->RemoveView(m_pView);
        delete m_pView;
        m_pDoc.reset();
        SetShapeServices(m_pOldServices);
        FrameTest::TearDown();
    }
    CBlockElement* Placed(int nKind) {
        // Kinds are numbered from 55: kind 55 is entry 0 and kind 61 entry 6. A kind below 55
        // turns into a huge index, which at() rejects with an exception.
        return static_cast<CBlockElement*>(m_design.m_graphics.at(static_cast<size_t>(nKind - 55)));
    }
    // An edit is spread over two elements: the tests read the display byte and orientation from
    // the placed element, but the fields and text from its block.
    CGraphicElement* Block(int nKind) { return static_cast<CGraphicElement*>(Placed(nKind)->GetBlock()); }
    // The cast is unchecked, so each test applies dynamic_cast to the result; that also turns a
    // missing shape into a failed assertion.
    CDrawObj* ShapeOf(int nKind) { return static_cast<CDrawObj*>(GetObjectShape(Placed(nKind))); }
    // One recorded rectangle has to cover the whole of rect. For a rect of 10,10 to 20,20, an
    // invalidation of 0,0 to 15,30 leaves only 10,10 to 15,20 in common and does not count.
    bool Invalidated(const CRect& rect) const {
        for (const CRect& r : m_pView->m_rects)
            if ((r & rect) == rect)
                return true;
        return false;
    }

    wd_gen::CGeneratedDesign m_design;
    CEditorShapeServices m_services;
    CShapeServices* m_pOldServices = nullptr;
    CGdiCache m_cache{15};
    std::unique_ptr<CSheetDoc> m_pDoc;
    InvalidationView* m_pView = nullptr;
};

TEST_F(ShapeServices, EditingAPlacedRectanglesStyleReachesItsElementAndRedrawsItsShape) {
    auto* pShape = dynamic_cast<CRectShape*>(ShapeOf(55));
    ASSERT_NE(pShape, nullptr);
    // The same index, 6, is chosen in the pen list below, so this record holds the two values the
    // block must end up with.
    const CPairRecord& thick = g_pairTableA.pRecords[6];
    UINT nCaption = 0;
    // The step is set up before the call that opens the form, because that call returns only once
    // the form is closed. OK is posted, not sent, so the step finishes before the form handles it.
    Steps({[&] {
        nCaption = ::GetDlgItem(Dialog(), CGraphicStyleDlg::kFillList) != nullptr ? 2071 : 2501;
        ::SendDlgItemMessageA(Dialog(), CGraphicStyleDlg::kColorList, CB_SETCURSEL, 5, 0);
        ::SendDlgItemMessageA(Dialog(), CGraphicStyleDlg::kPenList, CB_SETCURSEL, 6, 0);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    // What a double click on the one selected shape does.
    m_pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
    m_pDoc->HandleSingleSelection();
    EXPECT_EQ(nCaption, 2071u) << "a rectangle has a fill";
    EXPECT_EQ(Placed(55)->GetDisplayByte(), 5);
    EXPECT_EQ(Block(55)->GetField(2), thick.nFirst);
    EXPECT_EQ(Block(55)->GetField(1), thick.nSecond);
    EXPECT_EQ(pShape->m_nWidth, thick.nFirst) << "the shape took the element's values";
    EXPECT_EQ(pShape->m_nColor, 5);
    // The rectangle is read after the edit, so it is the shape's new extent that must have been
    // invalidated.
    EXPECT_TRUE(Invalidated(pShape->m_rect));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ShapeServices, EditingAPlacedTextWritesItsTextAndColourAndTheShapeShowsThem) {
    auto* pShape = dynamic_cast<CTextShape*>(ShapeOf(61));
    ASSERT_NE(pShape, nullptr);
    char caption[64] = "";
    Steps({[&] {
        ::GetWindowTextA(Dialog(), caption, sizeof caption);
        ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Revision");
        ::SendDlgItemMessageA(Dialog(), CFontStyleDlg::kColorList, CB_SETCURSEL, 3, 0);
        ::CheckRadioButton(Dialog(), CFontStyleDlg::kFirstOrientation, CFontStyleDlg::kFirstOrientation + 3,
                           CFontStyleDlg::kFirstOrientation + 1);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    m_pDoc->EditObjectProperties(pShape);
    EXPECT_EQ(Placed(61)->GetOrientation(), 1);
    // Angles are in tenths of a degree: orientation 1 is a quarter turn, 900.
    EXPECT_EQ(pShape->m_nAngle, 900) << "the shape turned with it";
    EXPECT_STREQ(caption, "Text Style");
    EXPECT_EQ(Block(61)->GetText(), CString("Revision"));
    EXPECT_EQ(Placed(61)->GetDisplayByte(), 3);
    EXPECT_EQ(pShape->m_strText, CString("Revision"));
    EXPECT_EQ(pShape->m_nColor, 3);
    EXPECT_TRUE(Invalidated(pShape->m_rect));

    // The element form answers whether it was confirmed.
    CFontStyleRequest request;
    // With pWrapper set, the form edits the placed element itself, so the outcome is read from its
    // block and not from the request.
    request.pWrapper = Placed(61);
    Steps({[] {
        ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Dropped");
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(m_services.EditFontStyle(request));
    EXPECT_EQ(Block(61)->GetText(), CString("Revision"));
    // OK with nothing altered still answers true: the result tells confirmation, not change.
    Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    EXPECT_TRUE(m_services.EditFontStyle(request));
}

TEST_F(ShapeServices, ThePresetTextFormStartsFromTheRequestAndHandsItsResultBack) {
    CFontStyleRequest request;
    request.nTemplate = 4106;
    request.strText = "NET1";
    request.nRotationCode = 2;
    request.logFont.lfHeight = -12;
    std::strcpy(request.logFont.lfFaceName, "DejaVu Sans");
    request.nColor = 0x00ff00;
    // The copy is taken before the form writes into the request; the cancelled and default-font
    // cases both start from it.
    const CFontStyleRequest before = request;
    BOOL bTurnedTwice = FALSE;
    Steps({[&] {
        // This is read before the step moves the radio button, so it shows what the form took from
        // rotation code 2.
        bTurnedTwice = ::IsDlgButtonChecked(Dialog(), CFontStyleDlg::kFirstOrientation + 2) == BST_CHECKED;
        ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "NET2");
        ::CheckRadioButton(Dialog(), CFontStyleDlg::kFirstOrientation, CFontStyleDlg::kFirstOrientation + 3,
                           CFontStyleDlg::kFirstOrientation + 1);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_TRUE(m_services.EditFontStyle(request));
    EXPECT_TRUE(bTurnedTwice) << "the rotation code is shown";
    EXPECT_EQ(request.strText, CString("NET2"));
    EXPECT_EQ(request.nRotationCode, 1);
    // Rotation code 1 also reaches the font, as 900 tenths of a degree.
    EXPECT_EQ(request.logFont.lfEscapement, 900);
    EXPECT_EQ(request.nColor, 0x00ff00) << "the name's dialog has no colour list";
    EXPECT_FALSE(request.bDefaultFont);

    CFontStyleRequest cancelled = before;
    Steps({[] {
        ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "NET3");
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(m_services.EditFontStyle(cancelled));
    EXPECT_EQ(cancelled.strText, CString("NET1"));
    EXPECT_EQ(cancelled.nRotationCode, 2);

    // The default-font choice restores the request's default font, kept by reference.
    CFontStyleRequest withDefault = before;
    // The height differs from the -12 in logFont, so the result shows which font was taken.
    withDefault.defaultFont.lfHeight = -20;
    std::strcpy(withDefault.defaultFont.lfFaceName, "DejaVu Serif");
    Steps({[] {
        ::SendMessageA(::GetDlgItem(Dialog(), CFontStyleDlg::kDefaultFontButton), BM_CLICK, 0, 0);
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_TRUE(m_services.EditFontStyle(withDefault));
    EXPECT_TRUE(withDefault.bDefaultFont);
    EXPECT_EQ(withDefault.logFont.lfHeight, -20);
    // The height comes from the default font but its face name does not: the name comes back
    // empty, with bDefaultFont set.
    EXPECT_EQ(withDefault.logFont.lfFaceName[0], '\0');
}

} // namespace
} // namespace wd::test
