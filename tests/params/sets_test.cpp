// The parameter sets: window placement, general and design settings, through a fresh, a stored
// and a hand-edited profile.
#include "app/app_base.h"
#include "app/design_app.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "params/items/group_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/sets/design_settings.h"
#include "params/sets/general_settings.h"
#include "params/sets/param_set.h"
#include "params/sets/settings_param_set.h"
#include "params_fixture.h"
#include "platform/afx/windows/wnd.h"

#include <string>
#include <vector>

namespace {

// Checks that the parameter sets carry their values through a real profile and fall back on
// defaults for values they cannot use. A test seeds the profile with Write, or lets a first set
// save from an inner scope, then builds a second set and reads its getters. The design and general
// settings load when built and save when destroyed, so the scopes decide what is on disk at each
// point, while the window placement moves on explicit notify calls. Further tests cover bar
// insets, the font broadcast, the transfer into a model document and copying between settings.
const char kPlacement[] = "Window Placement";

// NotifyAllDetach is the loading side for a placement and NotifyAllAttach the saving side, as the
// next test shows by writing with the one and reading with the other. With nothing stored, the
// load leaves the defaults standing.
TEST_F(ParamsTest, FreshPlacementIsANormalWindowAtTheDefaultRectangle) {
    CSettingsParamSet set(kPlacement);
    set.NotifyAllDetach();
    const WINDOWPLACEMENT* pPlacement = set.GetPlacement();
    // The pointer leads to a global, not to a copy owned by the set, so what it shows is not a
    // snapshot a caller can keep.
    EXPECT_EQ(pPlacement, &g_windowPlacement);
    // The Win32 structure size: three 4-byte fields, two points of 8 bytes and a rectangle of 16
    // make 44.
    EXPECT_EQ(pPlacement->length, 44u);
    EXPECT_EQ(pPlacement->flags, 0u);
    EXPECT_EQ(pPlacement->showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(pPlacement->rcNormalPosition.left, 100);
    EXPECT_EQ(pPlacement->rcNormalPosition.top, 100);
    EXPECT_EQ(pPlacement->rcNormalPosition.right, 600);
    EXPECT_EQ(pPlacement->rcNormalPosition.bottom, 400);
    EXPECT_EQ(pPlacement->ptMinPosition.x, 0);
    EXPECT_EQ(pPlacement->ptMaxPosition.y, 0);
}

TEST_F(ParamsTest, PlacementSurvivesTheProfile) {
    // The passes share one profile, so each must replace the state stored by the one before. The
    // normal state comes last: it equals the default, but here it has to overwrite a stored
    // maximised state.
    for (UINT nShow : {static_cast<UINT>(SW_SHOWMINIMIZED), static_cast<UINT>(SW_SHOWMAXIMIZED),
                       static_cast<UINT>(SW_SHOWNORMAL)}) {
        WINDOWPLACEMENT placement{};
        placement.length = 12; // neither length nor flags are kept
        placement.flags = WPF_RESTORETOMAXIMIZED;
        placement.showCmd = nShow;
        // Negative coordinates are ordinary for minimised and maximised windows, so the stored
        // text must keep the sign.
        placement.ptMinPosition = {-32000, -32000};
        placement.ptMaxPosition = {-4, -4};
        placement.rcNormalPosition = {10, 20, 810, 620};
        {
            // The writing set is gone before the reading one is built, so the second set starts
            // from what was stored and not from the first set's items.
            CSettingsParamSet set(kPlacement);
            set.SetPlacement(placement);
            set.NotifyAllAttach(FALSE);
        }
        CSettingsParamSet set(kPlacement);
        set.NotifyAllDetach();
        const WINDOWPLACEMENT& read = *set.GetPlacement();
        EXPECT_EQ(read.length, 44u);
        EXPECT_EQ(read.flags, 0u);
        EXPECT_EQ(read.showCmd, nShow);
        EXPECT_EQ(read.ptMinPosition.x, -32000);
        EXPECT_EQ(read.ptMaxPosition.y, -4);
        EXPECT_EQ(read.rcNormalPosition.right, 810);
        EXPECT_EQ(read.rcNormalPosition.bottom, 620);
    }
}

TEST_F(ParamsTest, HandEditedPlacementKeepsWhatItCannotRead) {
    Write(kPlacement, "Show state", "Sideways");
    // The numbers are taken from left to right up to the first unreadable one: 5 and 6 replace
    // left and top, while right keeps its default of 600.
    Write(kPlacement, "Normal position", "5, 6, x");
    // The first number does not fit in 32 bits and is refused, not wrapped. Reading stops there,
    // so y stays 0 although the 3 after it is readable.
    Write(kPlacement, "Minimised position", "99999999999, 3");
    CSettingsParamSet set(kPlacement);
    set.NotifyAllDetach();
    const WINDOWPLACEMENT& read = *set.GetPlacement();
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWNORMAL)); // not the first entry's, hidden
    EXPECT_EQ(read.rcNormalPosition.left, 5);
    EXPECT_EQ(read.rcNormalPosition.top, 6);
    EXPECT_EQ(read.rcNormalPosition.right, 600);
    EXPECT_EQ(read.ptMinPosition.x, 0);
    EXPECT_EQ(read.ptMinPosition.y, 0);
}

TEST_F(ParamsTest, BarInsetsFollowTheBorderBits) {
    CWnd wnd;
    struct Case {
        DWORD dwBits;
        RECT expected;
    };
    // Each of the four bits moves one edge inwards by one pixel: 0x100 left, 0x200 top, 0x400
    // right, 0x800 bottom. The last case sets all four together.
    for (const Case& c : {Case{0, {10, 20, 110, 220}}, Case{0x100, {11, 20, 110, 220}},
                          Case{0x200, {10, 21, 110, 220}}, Case{0x400, {10, 20, 109, 220}},
                          Case{0x800, {10, 20, 110, 219}}, Case{0xF00, {11, 21, 109, 219}}}) {
        // The border bits are part of the window's own style, so each case needs a new window. The
        // same CWnd is used again, which is why the loop destroys the window at its end.
        ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "bar", WS_POPUP | c.dwBits, 0, 0, 50, 50, nullptr, nullptr));
        RECT rect{10, 20, 110, 220};
        const DWORD dwStyle = InsetRectByBarBorders(&wnd, rect);
        // The returned style holds the window's other bits too, such as WS_POPUP, so it is masked
        // before the comparison.
        EXPECT_EQ(dwStyle & 0xF00, c.dwBits);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
        wnd.DestroyWindow();
    }
    ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "bar", WS_POPUP | 0xF00, 0, 0, 50, 50, nullptr, nullptr));
    RECT rect{10, 20, 110, 220};
    // The margins run left, top, right, bottom and come on top of the one-pixel borders:
    // 10+1+2=13, 20+1+3=24, 110-1-4=105 and 220-1-5=214.
    InsetRectByBarBordersAndMargins(&wnd, 2, 3, 4, 5, rect);
    EXPECT_EQ(rect.left, 13);
    EXPECT_EQ(rect.top, 24);
    EXPECT_EQ(rect.right, 105);
    EXPECT_EQ(rect.bottom, 214);
    wnd.DestroyWindow();
}

TEST_F(ParamsTest, SameNameIgnoresCaseOnly) {
    EXPECT_TRUE(IsSameNameNoCase("C:/Designs/Board.WDD", "c:/designs/board.wdd"));
    // A trailing space counts as a difference: the names are not trimmed before they are compared.
    EXPECT_FALSE(IsSameNameNoCase("board", "board "));
    EXPECT_FALSE(IsSameNameNoCase("board", "bored"));
}

TEST_F(ParamsTest, GeneralSettingsDefaultsAndStoredValues) {
    {
        CGeneralSettings settings;
        EXPECT_EQ(settings.GetBoolSetting1(), 0);
        EXPECT_EQ(settings.GetBoolSetting3(), 0);
        LOGFONT font{};
        settings.GetDefaultFont(font);
        EXPECT_EQ(font.lfHeight, -14);
        EXPECT_EQ(font.lfWeight, 0);
        EXPECT_STREQ(font.lfFaceName, "DejaVu Sans Mono");
        EXPECT_NE(font.lfWidth, 0); // from the font's metrics
        // The drag defaults come from the application's globals, so the test asks here just that
        // they are positive.
        EXPECT_GT(settings.GetDragDistance(), 0);
        EXPECT_GT(settings.GetDragDelay(), 0);
        settings.SetBoolSetting3(1);
        font.lfHeight = -20;
        font.lfWidth = 9;
        settings.SetDefaultFont(font);
    } // saved here
    // The drag distance was never set above, yet it is in the profile: the save also writes values
    // still at their defaults.
    EXPECT_NE(Read(CGeneralSettings::s_szName, "Drag distance"), "<missing>");
    // These edits must follow the first object's destruction, whose save would otherwise overwrite
    // them.
    Write(CGeneralSettings::s_szName, "Drag distance", "12");
    // A 0x prefix is read as hexadecimal, so 0x100 comes back as 256.
    Write(CGeneralSettings::s_szName, "Drag delay", "0x100");
    CGeneralSettings settings;
    EXPECT_EQ(settings.GetBoolSetting3(), 1);
    EXPECT_EQ(settings.GetBoolSetting1(), 0);
    LOGFONT font{};
    settings.GetDefaultFont(font);
    EXPECT_EQ(font.lfHeight, -20);
    EXPECT_EQ(font.lfWidth, 9);
    EXPECT_EQ(settings.GetDragDistance(), 12);
    EXPECT_EQ(settings.GetDragDelay(), 256);
}

// A negative distance and a delay of 3,600,000 are both readable numbers but outside what is
// accepted. They give way to the application's globals and are not clamped to the nearest limit.
TEST_F(ParamsTest, GeneralSettingsTakeUnusableDragValuesFromTheApplication) {
    Write(CGeneralSettings::s_szName, "Drag distance", "-3");
    Write(CGeneralSettings::s_szName, "Drag delay", "3600000");
    CGeneralSettings settings;
    EXPECT_EQ(settings.GetDragDistance(), g_dragDistance);
    EXPECT_EQ(settings.GetDragDelay(), g_dragDelay);
}

// An application that only records what it is asked to broadcast.
class BroadcastApp : public CAppBase {
public:
    BroadcastApp() : CAppBase(4002, "params-test") {}
    void CreateGdiCache() override {}
    CFrameWnd* CreateMainFrame() override { return nullptr; }
    void BroadcastToTemplates(DWORD dwSender, DWORD dwHint, DWORD dwObject) override {
        m_calls.push_back({dwSender, dwHint, dwObject});
    }
    // One entry for each broadcast, holding sender, hint and object in that order.
    std::vector<std::vector<DWORD>> m_calls;
};

TEST_F(ParamsTest, ANewDefaultFontIsBroadcastEvenWhenItIsTheSame) {
    // The application is not handed to the settings. Constructing it is enough for them to find it
    // and broadcast through it.
    BroadcastApp app;
    CGeneralSettings settings;
    LOGFONT font{};
    settings.GetDefaultFont(font);
    settings.SetDefaultFont(font);
    font.lfHeight = -22;
    settings.SetDefaultFont(font);
    // Two equal records mean that setting an unchanged font is announced just like setting a new
    // one, with no comparison against the old font.
    EXPECT_EQ(app.m_calls, (std::vector<std::vector<DWORD>>{{0, 1, 0}, {0, 1, 0}}));
    LOGFONT read{};
    settings.GetDefaultFont(read);
    EXPECT_EQ(read.lfHeight, -22);
}

TEST_F(ParamsTest, DesignSettingsFreshProfile) {
    CDesignSettings settings;
    EXPECT_EQ(settings.GetSheetSizeIndex(), 0);
    // Inch sizes are held in thousandths, so 9700 is 9.7 in. The fresh size index is 0, hence the
    // current sheet has the size of A.
    EXPECT_EQ(settings.GetCurrentSheetWidth(), 9700);
    EXPECT_EQ(settings.GetCurrentSheetHeight(), 7200);
    EXPECT_EQ(settings.GetSheetWidthE(), 42200);
    EXPECT_EQ(settings.GetSheetHeightE(), 32200);
    EXPECT_EQ(settings.GetCustomSheetWidth(), 9700);
    EXPECT_EQ(settings.GetCustomSheetHeight(), 7200);
    EXPECT_EQ(settings.GetNumberSetting6751(), 100);
    EXPECT_EQ(settings.GetBoolSetting6712(), 0);
    EXPECT_EQ(settings.GetNumberSetting5393(), 0);
    EXPECT_EQ(settings.GetBoolSetting5726(), 1);
    EXPECT_EQ(settings.GetBoolSetting5735(), 1);
    EXPECT_EQ(settings.GetChoice20000(), 1);
    EXPECT_EQ(settings.GetChoice20001(), 0);
    EXPECT_STREQ(settings.GetTextSlotSetting(1), "Untitled");
    EXPECT_STREQ(settings.GetTextSlotSetting(8), "Approved");
    EXPECT_STREQ(settings.GetTextSlotSetting(9), "");
    EXPECT_STREQ(settings.GetTextSetting(5265), "");
    // Every item has a name of its own: none of them displaced another.
    EXPECT_EQ(settings.GetCount(), 13 + 2 + 15 + 11 + 1 + 8 + 7 + 2 + 8);
}

TEST_F(ParamsTest, DesignSettingsSheetSizes) {
    CDesignSettings settings;
    struct Case {
        BYTE nIndex;
        BYTE bMetric;
        int nWidth;
        int nHeight;
        const char* text;
    };
    // Indexes 0 to 4 are the standard sizes, 5 is the custom one, and anything above gives 0 by 0
    // and a text of its own. The metric flag changes the name alone: index 2 measures 20200 by
    // 15200 both as C and as A2.
    for (const Case& c :
         {Case{0, 0, 9700, 7200, "A"}, Case{2, 1, 20200, 15200, "A2"}, Case{2, 0, 20200, 15200, "C"},
          Case{4, 1, 42200, 32200, "A0"}, Case{5, 0, 9700, 7200, "Custom"}, Case{5, 1, 9700, 7200, "Custom"},
          Case{6, 0, 0, 0, "Unknown size"}, Case{200, 1, 0, 0, "Unknown size"}}) {
        // The cast makes the trace print a number, since a BYTE would be printed as a character.
        SCOPED_TRACE(int(c.nIndex));
        // Writing the items directly lets an index such as 200 in, although the list has six
        // choices, so the getters have to cope with it.
        static_cast<CChoicePropItem*>(settings.LookupById(6713))->SetValue(c.nIndex);
        static_cast<CChoicePropItem*>(settings.LookupById(6712))->SetValue(c.bMetric);
        EXPECT_EQ(settings.GetCurrentSheetWidth(), c.nWidth);
        EXPECT_EQ(settings.GetCurrentSheetHeight(), c.nHeight);
        EXPECT_STREQ(settings.GetSheetSizeText(), c.text);
    }
}

TEST_F(ParamsTest, DesignSettingsStoredAndHandEditedValues) {
    // The handler is a plain function pointer, so its lambda cannot capture. The list it fills
    // must therefore be static.
    static std::vector<std::string> s_attached;
    const CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR lpszName) { s_attached.push_back(lpszName); });
    {
        CDesignSettings settings;
        settings.SetNumberSetting(6704, 21000);
        settings.SetTextSetting(5270, "Frame A3");
        settings.SetTextSlotSetting(2, "Ada");
        settings.SetBoolSetting5727(0);
        settings.SetChoice20001(1);
        LOGFONT font{};
        font.lfHeight = -30;
        font.lfWidth = 11;
        std::strcpy(font.lfFaceName, "DejaVu Serif");
        settings.SetFontSetting(5385, font);
    } // saved here, and no collection the application hears of
    SetCollectionAttachedHandler(pfnOld);
    EXPECT_TRUE(s_attached.empty());
    // A hand-edited profile: sizes, grid, margin and zone counts no page could use.
    Write(CDesignSettings::s_szName, "Sheet size", "E");
    // An unusable entry falls back to its own default: -5 gives 9700, "lots" gives 15200, a grid
    // of 0 gives 100, a margin of -1 gives 0, 70000 rows give 6 and "Maybe" gives inches.
    Write(CDesignSettings::s_szName, "Sheet A width", "-5");
    Write(CDesignSettings::s_szName, "Sheet B width", "lots");
    Write(CDesignSettings::s_szName, "Grid", "0");
    Write(CDesignSettings::s_szName, "Vertical margin", "-1");
    Write(CDesignSettings::s_szName, "Zone rows", "70000");
    Write(CDesignSettings::s_szName, "Metric", "Maybe");
    CDesignSettings settings;
    EXPECT_EQ(settings.GetSheetWidthC(), 21000);
    EXPECT_STREQ(settings.GetTextSetting(5270), "Frame A3");
    EXPECT_STREQ(settings.GetTextSlotSetting(2), "Ada");
    EXPECT_EQ(settings.GetBoolSetting5727(), 0);
    EXPECT_EQ(settings.GetChoice20001(), 1);
    LOGFONT font{};
    settings.GetFontSetting(5385, font);
    EXPECT_EQ(font.lfHeight, -30);
    EXPECT_STREQ(font.lfFaceName, "DejaVu Serif");
    // "E" is looked up among the texts of the choices and yields their index, 4.
    EXPECT_EQ(settings.GetSheetSizeIndex(), 4);
    EXPECT_EQ(settings.GetSheetWidthA(), 9700);
    EXPECT_EQ(settings.GetSheetWidthB(), 15200);
    EXPECT_EQ(settings.GetNumberSetting6751(), 100);
    EXPECT_EQ(settings.GetNumberSetting(5589), 0);
    EXPECT_EQ(settings.GetNumberSetting(5327), 6);
    EXPECT_EQ(settings.GetBoolSetting6712(), 0);
    // Values at the ends of their ranges are kept.
    Write(CDesignSettings::s_szName, "Sheet A width", "1");
    Write(CDesignSettings::s_szName, "Zone rows", "32767");
    // Built while the earlier settings object is still alive, so that object's save on destruction
    // has not yet replaced the two entries just written.
    CDesignSettings bounds;
    EXPECT_EQ(bounds.GetSheetWidthA(), 1);
    EXPECT_EQ(bounds.GetNumberSetting(5327), 32767);
}

TEST_F(ParamsTest, ATextSlotPastTheEightIsNeitherReadNorWritten) {
    CDesignSettings settings;
    auto texts = [&] {
        std::vector<std::string> values;
        for (POSITION pos = settings.GetStartPosition(); pos != nullptr;) {
            CRegistryItem* pMember = nullptr;
            settings.GetNext(pos, pMember);
            // Members that are not property items have no value text and are passed over.
            if (const auto* pItem = dynamic_cast<const CPropItem*>(pMember))
                values.push_back(pItem->GetValueText().GetString());
        }
        return values;
    };
    const std::vector<std::string> before = texts();
    // The slots are counted from 1 to 8, so 0 and -1 lie before the first and 9 after the last.
    for (int nIndex : {0, -1, 9}) {
        SCOPED_TRACE(nIndex);
        settings.SetTextSlotSetting(nIndex, "Stray");
        EXPECT_STREQ(settings.GetTextSlotSetting(nIndex), "");
    }
    // Comparing all texts, not just the slots, would also reveal a stray write that landed in some
    // neighbouring item.
    EXPECT_EQ(texts(), before);
}

TEST_F(ParamsTest, DefaultsReachANewModelDocument) {
    // The document holds on to the engine, so the engine is declared first and destroyed last.
    CModelEngine engine;
    CModelDocument document(&engine, "mem:defaults");
    CDesignSettings settings;
    // The record keeps the low 16 bits of this value: 0x12345 arrives as 0x2345.
    settings.SetNumberSetting(5082, 0x12345);
    settings.SetNumberSetting(5589, 250);
    settings.SetNumberSetting(5040, 0);
    // The 3 reaches none of the zone flags as such: the four read below are each 0 or 1.
    settings.SetNumberSetting(5071, 3);
    settings.SetNumberSetting(6751, 0); // through a setter: the record keeps its unit
    static_cast<CChoicePropItem*>(settings.LookupById(6712))->SetValue(1);
    settings.SetBoolSetting5735(0);
    settings.SetTextSlotSetting(3, "ACME");
    settings.SetTextSlotSetting(8, "Last");
    settings.SetTextSlotSetting(9, "Nowhere");
    settings.ApplyRowTable(&document);

    CStatus status;
    const PageRecord& record = document.GetPageDefaults(status);
    EXPECT_EQ(record.zoneColumns, 0x2345);
    EXPECT_EQ(record.zoneRows, 6);
    EXPECT_EQ(record.verticalMargin, 250u);
    EXPECT_EQ(record.zoneColumnsLettered, 1);
    EXPECT_EQ(record.zoneColumnsFromOrigin, 0);
    EXPECT_EQ(record.zoneRowsLettered, 1);
    EXPECT_EQ(record.zoneRowsFromOrigin, 1);
    EXPECT_EQ(record.metric, 1);
    EXPECT_EQ(record.unitLength, 100u);
    EXPECT_EQ(record.display[0], 1);
    // Follows setting 5735, switched off above and on in a fresh profile.
    EXPECT_EQ(record.display[6], 0);
    EXPECT_STREQ(document.GetTextSlot(3, status), "ACME");
    EXPECT_STREQ(document.GetTextSlot(1, status), "Untitled");
    EXPECT_STREQ(document.GetTextSlot(8, status), "Last");
    EXPECT_NE(document.GetFontSlot(1), 0);
}

TEST_F(ParamsTest, WorkingCopiesOfTheSettingsTakeAndGiveBackEveryValue) {
    CDesignSettings settings;
    settings.SetNumberSetting(6708, 50000);
    settings.SetTextSetting(5265, "/lib/frames.wdd");
    settings.SetChoice20000(0);
    {
        // The copy starts with values of its own, and CopyFrom replaces them. Later changes to it
        // stay in it until it is copied back.
        CDesignSettings copy;
        copy.CopyFrom(settings);
        EXPECT_EQ(copy.GetSheetWidthE(), 50000);
        EXPECT_STREQ(copy.GetTextSetting(5265), "/lib/frames.wdd");
        EXPECT_EQ(copy.GetChoice20000(), 0);
        copy.SetNumberSetting(6751, 50);
        copy.SetBoolSetting5360(0);
        settings.CopyFrom(copy);
        EXPECT_EQ(copy.GetCount(), settings.GetCount());
    }
    // Read after the copy is gone, so the settings must hold values of their own and not refer to
    // the copy's items.
    EXPECT_EQ(settings.GetNumberSetting6751(), 50);
    EXPECT_EQ(settings.GetBoolSetting5360(), 0);
    // Each item merged into its own: the choices keep their lists.
    EXPECT_EQ(static_cast<CChoicePropItem*>(settings.LookupById(6713))->GetChoiceCount(), 6);

    CGeneralSettings general;
    CGeneralSettings generalCopy;
    generalCopy.SetBoolSetting1(1);
    general.CopyFrom(generalCopy);
    EXPECT_EQ(general.GetBoolSetting1(), 1);
    EXPECT_EQ(general.GetCount(), 5);
}

} // namespace
