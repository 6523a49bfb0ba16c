// The connection name dialog (4079) on the wires and buses of a generated sheet: the name shown
// and the names offered (plain ones for a wire, range names for a bus), a typed name taken on
// OK, Cancel and an unchanged or empty name that write nothing, a name the connection does not
// carry refused and reported.
#include "dbcore/objects/range_name.h"
#include "dialogs/connection_name_dialog.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/polyline_element.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <vector>

namespace wd::test {
namespace {

class ConnectionNameDialog : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        CStatus status;
        CPageConnectivity::Get().Rebuild(&m_design->Page(), TRUE, status);
        ASSERT_FALSE(status.IsFailure());
    }
    void TearDown() override {
        m_design.reset();
        FrameTest::TearDown();
    }
    // The first element of the kind that belongs to a connection carrying further names.
    CPolylineElement* Connected(int nKind) {
        const CShortPtrArray& wires = m_design->Page().GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < wires.GetSize(); ++i) {
            auto* pWire = static_cast<CPolylineElement*>(wires.GetAt(i));
            CStatus status;
            if (pWire->GetKind(status) == nKind && pWire->GetConnectionItem() != nullptr &&
                !pWire->GetLabels().IsEmpty())
                return pWire;
        }
        return nullptr;
    }
    static CString Name(CPolylineElement* pWire) {
        CStatus status;
        return pWire->GetConnectionName(status);
    }
    // Runs the dialog: what it showed, then edit and the button.
    int Run(CPolylineElement* pWire, const char* lpszTyped, UINT nButton) {
        CDialog4079 dialog(pWire, nullptr, nullptr);
        WhenIdle([&] {
            HWND hCombo = ::GetDlgItem(::GetActiveWindow(), CDialog4079::kNameCombo);
            char text[128] = "";
            ::GetWindowTextA(hCombo, text, sizeof text);
            m_shown = text;
            m_offered.clear();
            const int nCount = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < nCount; ++i) {
                char item[128] = "";
                ::SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                m_offered.emplace_back(item);
            }
            if (lpszTyped != nullptr)
                ::SetWindowTextA(hCombo, lpszTyped);
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, nButton, 0);
        });
        return static_cast<int>(dialog.DoModal());
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    CString m_shown;
    std::vector<CString> m_offered;
};

TEST_F(ConnectionNameDialog, ShowsTheNameOffersThoseOfItsKindAndRenamesOnOk) {
    for (int nKind : {WD_KIND_WIRE, WD_KIND_BUS}) {
        CPolylineElement* pWire = Connected(nKind);
        ASSERT_NE(pWire, nullptr) << nKind;
        if (nKind == WD_KIND_BUS) {
            // A second range name for the bus.
            const POINT at = pWire->GetPoint(0);
            CStatus status;
            for (const char* lpszLabel : {"ADDR[0:3]"})
                ASSERT_NE(pWire->AddLabel(status, lpszLabel, at.x, at.y, nullptr, 0, 48), nullptr);
        }
        const CString old = Name(pWire);
        ASSERT_EQ(Run(pWire, nullptr, IDCANCEL), IDCANCEL);
        EXPECT_EQ(m_shown, old) << nKind;
        ASSERT_GE(m_offered.size(), 2u) << nKind;
        EXPECT_EQ(m_offered.front(), old) << "its own name first";
        for (const CString& name : m_offered) {
            CString base;
            int nFirst = 0, nLast = 0;
            if (name != old) {
                EXPECT_EQ(ParseRangeName(name, base, nFirst, nLast), nKind == WD_KIND_BUS)
                    << name.GetString();
            }
        }
        const CString chosen = m_offered[1];
        ASSERT_EQ(Run(pWire, chosen, IDOK), IDOK);
        EXPECT_EQ(Name(pWire), chosen) << nKind;
    }
}

TEST_F(ConnectionNameDialog, CancelAnEmptyOrTheSameNameWriteNothing) {
    CPolylineElement* pWire = Connected(WD_KIND_WIRE);
    ASSERT_NE(pWire, nullptr);
    const CString old = Name(pWire);
    ASSERT_EQ(Run(pWire, nullptr, IDCANCEL), IDCANCEL);
    ASSERT_GE(m_offered.size(), 2u);
    EXPECT_EQ(Run(pWire, m_offered[1], IDCANCEL), IDCANCEL);
    EXPECT_EQ(Name(pWire), old);
    EXPECT_EQ(Run(pWire, "", IDOK), IDOK);
    EXPECT_EQ(Name(pWire), old) << "an empty field names nothing";
    EXPECT_EQ(Run(pWire, old, IDOK), IDOK);
    EXPECT_EQ(Name(pWire), old);
}

// The connection takes only a name it carries (a label or a net element's): another is refused
// with the reason, the dialog ends and the name stays.
TEST_F(ConnectionNameDialog, ANameTheConnectionDoesNotCarryIsRefusedAndReported) {
    CPolylineElement* pWire = Connected(WD_KIND_WIRE);
    ASSERT_NE(pWire, nullptr);
    const CString old = Name(pWire);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(Run(pWire, "NOT_ON_THIS_NET", IDOK), IDCANCEL);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << "message 6507";
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("does not carry"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
    EXPECT_EQ(Name(pWire), old);
    WdResetMessageBoxScript();
}

} // namespace
} // namespace wd::test
