// The print and print-setup dialogs over the printers GDI offers; the choice travels in the caller's
// device-mode and device-names blocks (global memory), made when the caller has none.
#include "platform/win/dialogs/common_dialog_base.h"
#include "platform/win/gdi/device_caps.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/user/user.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace wd::dialogs {
namespace {

// Ties the text of a paper row in the setup dialog to the code stored in dmPaperSize.
struct Paper {
    const char* name;
    SHORT code;
};
// A row's place in cmb2 is its index here: SetupDialog::Init adds the names in this order and
// Accept looks the selected row up again. Row 2, for instance, is A5. The control therefore has to
// keep its rows in the order they were added.
constexpr Paper kPapers[] = {{"A4", DMPAPER_A4},
                             {"A3", DMPAPER_A3},
                             {"A5", DMPAPER_A5},
                             {"Letter", DMPAPER_LETTER},
                             {"Legal", DMPAPER_LEGAL}};

// The driver and port texts are the same for each printer; WriteSettings derives the DEVNAMES
// offsets from the driver's length.
constexpr const char* kDriver = "winspool";
constexpr const char* kPort = "LPT1:";

// The printer settings while a dialog runs.
struct Settings {
    std::string device;
    SHORT orientation = DMORIENT_PORTRAIT;
    // May hold a code that kPapers lacks, since ReadSettings takes dmPaperSize as it finds it.
    SHORT paper = DMPAPER_A4;
    // The print dialog shows and changes this count only under PD_USEDEVMODECOPIES; otherwise the
    // count lives in nCopies.
    SHORT copies = 1;
};

// What the caller's blocks say; unknown or damaged blocks leave the defaults.
Settings ReadSettings(const PRINTDLGA& pd) {
    Settings s;
    std::vector<std::string> printers = WdPrinterNames();
    // The first printer serves as the default; WriteSettings marks that same one with
    // DN_DEFAULTPRN.
    if (!printers.empty())
        s.device = printers.front();
    // The block must be larger than the header alone, so that there is at least one byte of text
    // for the offset to point at.
    if (pd.hDevNames && GlobalSize(pd.hDevNames) > sizeof(DEVNAMES)) {
        SIZE_T size = GlobalSize(pd.hDevNames);
        if (auto* names = static_cast<const char*>(GlobalLock(pd.hDevNames))) {
            DEVNAMES dn;
            std::memcpy(&dn, names, sizeof dn);
            if (dn.wDeviceOffset < size) {
                // The offset counts from the start of the block. The length is bounded by the
                // block's end, so a name without a terminator stops there instead of reading on.
                std::string device(names + dn.wDeviceOffset,
                                   strnlen(names + dn.wDeviceOffset, size - dn.wDeviceOffset));
                // A name that WdFindDevice does not know is dropped, and the first printer stays
                // chosen.
                if (WdFindDevice(device.c_str()))
                    s.device = device;
            }
            GlobalUnlock(pd.hDevNames);
        }
    }
    if (pd.hDevMode && GlobalSize(pd.hDevMode) >= sizeof(DEVMODEA)) {
        if (auto* dm = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode))) {
            // A field counts only when its bit in dmFields is set. The orientation must also be
            // one of the two known values, because the dialog has just two radio buttons for it.
            if ((dm->dmFields & DM_ORIENTATION) &&
                (dm->dmOrientation == DMORIENT_PORTRAIT || dm->dmOrientation == DMORIENT_LANDSCAPE))
                s.orientation = dm->dmOrientation;
            if (dm->dmFields & DM_PAPERSIZE)
                s.paper = dm->dmPaperSize;
            if ((dm->dmFields & DM_COPIES) && dm->dmCopies > 0)
                s.copies = dm->dmCopies;
            GlobalUnlock(pd.hDevMode);
        }
    }
    return s;
}

// Writes the settings into the caller's blocks, making or growing them as needed.
void WriteSettings(PRINTDLGA& pd, const Settings& s) {
    // A block that is too small is freed and replaced by a zeroed one, so the handle in pd may
    // change and the caller must take it from there afterwards. A block that is large enough is
    // reused, and the fields not written below keep their values.
    if (!pd.hDevMode || GlobalSize(pd.hDevMode) < sizeof(DEVMODEA)) {
        if (pd.hDevMode)
            GlobalFree(pd.hDevMode);
        pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA));
    }
    if (auto* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode))) {
        // Clearing the field first removes the tail of a longer old name. The copy stops one byte
        // short of the field, so a name of 32 characters or more is cut to 31 and stays
        // terminated.
        std::memset(dm->dmDeviceName, 0, sizeof dm->dmDeviceName);
        std::memcpy(dm->dmDeviceName, s.device.data(),
                    std::min(s.device.size(), sizeof dm->dmDeviceName - 1));
        dm->dmSpecVersion = 0x0401;
        dm->dmSize = sizeof(DEVMODEA);
        // The bits are added to those already set, so other fields the caller marked as valid
        // remain so.
        dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        dm->dmOrientation = s.orientation;
        dm->dmPaperSize = s.paper;
        dm->dmCopies = s.copies;
        GlobalUnlock(pd.hDevMode);
    }
    // The zeros are added as single characters so that they count in size(). With a device called
    // "PDF" the text is 9 + 4 + 6 = 19 bytes, terminators included.
    std::string texts = std::string(kDriver) + '\0' + s.device + '\0' + kPort + '\0';
    // Unlike the device mode, this block is made anew each time, because its size depends on the
    // device name.
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    pd.hDevNames = GlobalAlloc(GHND, sizeof(DEVNAMES) + texts.size());
    if (auto* block = static_cast<char*>(GlobalLock(pd.hDevNames))) {
        std::vector<std::string> printers = WdPrinterNames();
        // Offsets are in bytes from the start of the block, whose header takes 8. For "PDF" the
        // driver lies at 8, the device at 8 + 8 + 1 = 17 and the port at 17 + 3 + 1 = 21. The
        // order must match that of the texts above.
        DEVNAMES dn{static_cast<WORD>(sizeof(DEVNAMES)),
                    static_cast<WORD>(sizeof(DEVNAMES) + std::strlen(kDriver) + 1),
                    static_cast<WORD>(sizeof(DEVNAMES) + std::strlen(kDriver) + 1 + s.device.size() + 1),
                    static_cast<WORD>(!printers.empty() && printers.front() == s.device ? DN_DEFAULTPRN : 0)};
        std::memcpy(block, &dn, sizeof dn);
        std::memcpy(block + sizeof dn, texts.data(), texts.size());
        GlobalUnlock(pd.hDevNames);
    }
}

// Chooses printer, paper and orientation. It works on the caller's Settings but writes to them
// only in Accept, so until then they hold the old choice. PrintDlgA runs it alone for
// PD_PRINTSETUP, and PrintDialog runs it on top of itself with the settings they share.
class SetupDialog final : public CommonDialog {
public:
    explicit SetupDialog(Settings& settings) : m_settings(settings) {}

    bool Init(HWND dialog) override {
        m_dialog = dialog;
        for (const std::string& printer : WdPrinterNames())
            SendDlgItemMessageA(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printer.c_str()));
        SendDlgItemMessageA(dialog, cmb1, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(m_settings.device.c_str()));
        // Row 0, A4, is selected when the current code is not in the table.
        int paper = 0;
        for (size_t i = 0; i < std::size(kPapers); ++i) {
            SendDlgItemMessageA(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPapers[i].name));
            if (kPapers[i].code == m_settings.paper)
                paper = static_cast<int>(i);
        }
        SendDlgItemMessageA(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(paper), 0);
        CheckRadioButton(dialog, rad1, rad2, m_settings.orientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
        if (!m_showHelp)
            ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
        return false;
    }

    INT_PTR Handle(HWND, UINT, WPARAM, LPARAM) override { return FALSE; }

    bool Accept() override {
        // The text is cut to 63 characters. An empty text or an absent control returns 0, and the
        // old device stays.
        char device[64];
        if (GetDlgItemTextA(m_dialog, cmb1, device, sizeof device))
            m_settings.device = device;
        // The control is looked up first because a message to an absent one returns 0, which would
        // read as row 0 and choose A4. With -1, which CB_GETCURSEL also gives when no row is
        // selected, the paper stays as it was.
        LRESULT paper =
            GetDlgItem(m_dialog, cmb2) ? SendDlgItemMessageA(m_dialog, cmb2, CB_GETCURSEL, 0, 0) : -1;
        if (paper >= 0 && static_cast<size_t>(paper) < std::size(kPapers))
            m_settings.paper = kPapers[paper].code;
        // Without this test a template lacking rad2 would count as unchecked and turn landscape
        // into portrait.
        if (GetDlgItem(m_dialog, rad2))
            m_settings.orientation =
                IsDlgButtonChecked(m_dialog, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        return true;
    }

    // Init reads this, so it has to be set before the dialog runs.
    bool m_showHelp = false;

private:
    Settings& m_settings;
    // Set by Init; Accept relies on it.
    HWND m_dialog = nullptr;
};

// Chooses page range, copies and output options. Flags, pages and nCopies live in the caller's
// PRINTDLGA, while the device and the device-mode copies live in Settings. Accept changes either
// one only after its checks have passed, so a refused OK leaves both as they were.
class PrintDialog final : public CommonDialog {
public:
    PrintDialog(PRINTDLGA& pd, Settings& settings, WORD setupTemplate)
        : m_pd(pd), m_settings(settings), m_setupTemplate(setupTemplate) {}

    bool Init(HWND dialog) override {
        m_dialog = dialog;
        SetDlgItemTextA(dialog, stc1, m_settings.device.c_str());
        DWORD f = m_pd.Flags;
        EnableWindow(GetDlgItem(dialog, rad2), !(f & PD_NOSELECTION));
        for (int id : {rad3, edt1, edt2, stc3, stc4})
            EnableWindow(GetDlgItem(dialog, id), !(f & PD_NOPAGENUMS));
        // When both flags are set, the page range wins over the selection; with neither, rad1 is
        // checked.
        int range = (f & PD_PAGENUMS) ? rad3 : (f & PD_SELECTION) ? rad2 : rad1;
        CheckRadioButton(dialog, rad1, rad3, range);
        if (!(f & PD_NOPAGENUMS)) {
            SetDlgItemInt(dialog, edt1, m_pd.nFromPage, FALSE);
            SetDlgItemInt(dialog, edt2, m_pd.nToPage, FALSE);
        }
        // A count of 0 in nCopies is shown as 1, which Accept would otherwise refuse.
        int copies = (f & PD_USEDEVMODECOPIES) ? m_settings.copies : std::max<int>(1, m_pd.nCopies);
        SetDlgItemInt(dialog, edt3, static_cast<UINT>(copies), FALSE);
        if (f & PD_HIDEPRINTTOFILE)
            ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
        EnableWindow(GetDlgItem(dialog, chx1), !(f & PD_DISABLEPRINTTOFILE));
        // The state is set even when the box is hidden or disabled, because Accept clears
        // PD_PRINTTOFILE and takes it again from the box. A hidden box thus carries the caller's
        // flag through.
        CheckDlgButton(dialog, chx1, (f & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, chx2, (f & PD_COLLATE) ? BST_CHECKED : BST_UNCHECKED);
        if (!(f & PD_SHOWHELP))
            ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
        return false;
    }

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND && LOWORD(wParam) == psh1) {
            SetupDialog setup(m_settings);
            Prepare(setup, sizeof m_pd, sizeof m_pd, (m_pd.Flags & PD_ENABLESETUPHOOK) != 0,
                    m_pd.lpfnSetupHook, &m_pd);
            setup.m_showHelp = (m_pd.Flags & PD_SHOWHELP) != 0;
            // Setup has written into the shared settings by now, and of those only the device is
            // shown here. They reach the caller's blocks only if this dialog ends with OK too.
            if (RunCommonDialog(m_setupTemplate, dialog, setup) == IDOK)
                SetDlgItemTextA(dialog, stc1, m_settings.device.c_str());
            return TRUE;
        }
        // Filling the boxes from code also sends EN_CHANGE. The focus test lets only the box being
        // typed in switch the choice, so the numbers set in Init do not override the caller's
        // range.
        if (message == WM_COMMAND && (LOWORD(wParam) == edt1 || LOWORD(wParam) == edt2) &&
            HIWORD(wParam) == EN_CHANGE && IsWindowEnabled(GetDlgItem(dialog, rad3)) &&
            GetFocus() == GetDlgItem(dialog, LOWORD(wParam)))
            CheckRadioButton(dialog, rad1, rad3, rad3); // typing a page number chooses the page range
        return FALSE;
    }

    bool Accept() override {
        // A template of the caller's may leave out some of the controls: what it lacks stays as it was.
        BOOL ok = FALSE;
        bool hasCopies = GetDlgItem(m_dialog, edt3) != nullptr;
        UINT copies = hasCopies ? GetDlgItemInt(m_dialog, edt3, &ok, FALSE) : 1;
        // Without the box the count comes from the same source Init would have shown.
        if (!hasCopies) {
            ok = TRUE;
            copies = (m_pd.Flags & PD_USEDEVMODECOPIES) ? static_cast<UINT>(m_settings.copies)
                                                        : std::max<UINT>(1, m_pd.nCopies);
        }
        // ok is false for an empty or non-numeric text. The upper limit also makes the count fit
        // the SHORT and the WORD it is stored in below.
        if (!ok || copies < 1 || copies > 9999) {
            Warn(m_dialog, "Enter a number of copies between 1 and 9999.");
            return false;
        }
        // The bits the controls decide are cleared first, so that an option turned off in the
        // dialog really disappears from Flags.
        DWORD f = m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
        if (GetDlgItem(m_dialog, edt1) && IsDlgButtonChecked(m_dialog, rad3) == BST_CHECKED) {
            BOOL fromOk = FALSE, toOk = FALSE;
            UINT from = GetDlgItemInt(m_dialog, edt1, &fromOk, FALSE);
            UINT to = GetDlgItemInt(m_dialog, edt2, &toOk, FALSE);
            // The three comparisons together keep both numbers within the limits. With pages 1 to
            // 10, "3 to 12" fails on the end and "7 to 5" on the order.
            if (!fromOk || !toOk || from < m_pd.nMinPage || to > m_pd.nMaxPage || from > to) {
                char text[96];
                std::snprintf(text, sizeof text, "Enter page numbers between %u and %u.", m_pd.nMinPage,
                              m_pd.nMaxPage);
                Warn(m_dialog, text);
                return false;
            }
            m_pd.nFromPage = static_cast<WORD>(from);
            m_pd.nToPage = static_cast<WORD>(to);
            f |= PD_PAGENUMS;
        } else if (IsDlgButtonChecked(m_dialog, rad2) == BST_CHECKED) {
            f |= PD_SELECTION;
        }
        if (IsDlgButtonChecked(m_dialog, chx1) == BST_CHECKED)
            f |= PD_PRINTTOFILE;
        if (IsDlgButtonChecked(m_dialog, chx2) == BST_CHECKED)
            f |= PD_COLLATE;
        m_pd.Flags = f;
        // The count goes to one place only, so the copies are not multiplied. For 5 copies the
        // device mode gets 5 and nCopies 1; without the flag nCopies gets the 5 and the device
        // mode keeps the count it had.
        if (m_pd.Flags & PD_USEDEVMODECOPIES) {
            m_settings.copies = static_cast<SHORT>(copies);
            m_pd.nCopies = 1;
        } else {
            m_pd.nCopies = static_cast<WORD>(copies);
        }
        return true;
    }

private:
    PRINTDLGA& m_pd;
    Settings& m_settings;
    WORD m_setupTemplate;
    HWND m_dialog = nullptr;
};

// Must follow WriteSettings, because the context is made from the device mode stored there.
// PD_RETURNDC wins when both flags are set. The caller owns the context and deletes it.
void ReturnDC(PRINTDLGA& pd, const Settings& s) {
    if (!(pd.Flags & (PD_RETURNDC | PD_RETURNIC)))
        return;
    const DEVMODEA* dm = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
    pd.hDC = (pd.Flags & PD_RETURNDC) ? CreateDCA(nullptr, s.device.c_str(), nullptr, dm)
                                      : CreateICA(nullptr, s.device.c_str(), nullptr, dm);
    GlobalUnlock(pd.hDevMode);
}

} // namespace
} // namespace wd::dialogs

BOOL PrintDlgA(LPPRINTDLGA pd) {
    using namespace wd::dialogs;
    if (!pd) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (pd->lStructSize != sizeof(PRINTDLGA)) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (WdPrinterNames().empty()) {
        SetCommonDialogError(PDERR_NODEVICES);
        return FALSE;
    }
    // Clears an earlier error, so that a cancelled dialog can be told from a failed call.
    SetCommonDialogError(0);
    Settings settings = ReadSettings(*pd);
    // No dialog is shown. Both handles must be null on entry, so the settings are plain defaults:
    // first printer, A4, portrait, one copy.
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->hDevMode || pd->hDevNames) {
            SetCommonDialogError(PDERR_RETDEFFAILURE);
            return FALSE;
        }
        WriteSettings(*pd, settings);
        ReturnDC(*pd, settings);
        return TRUE;
    }
    // The caller's own template (by number) may stand in for ours, with the same control ids.
    auto templateOf = [&](DWORD flag, LPCSTR name, WORD ours) -> WORD {
        if (!(pd->Flags & flag))
            return ours;
        // A template given by a string name yields 0, which the check below reports as
        // CDERR_FINDRESFAILURE.
        return IS_INTRESOURCE(name) && name ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    };
    WORD setupTemplate = templateOf(PD_ENABLESETUPTEMPLATE, pd->lpSetupTemplateName, 26011);
    WORD printTemplate = templateOf(PD_ENABLEPRINTTEMPLATE, pd->lpPrintTemplateName, 26012);
    // Both numbers are checked whichever dialog runs, since the print dialog can open setup from
    // its own button.
    for (WORD id : {setupTemplate, printTemplate})
        if (!id || !WdFindResource(5 /* RT_DIALOG */, id)) {
            SetCommonDialogError(CDERR_FINDRESFAILURE);
            return FALSE;
        }
    INT_PTR answer;
    if (pd->Flags & PD_PRINTSETUP) {
        SetupDialog setup(settings);
        if (!Prepare(setup, pd->lStructSize, sizeof *pd, (pd->Flags & PD_ENABLESETUPHOOK) != 0,
                     pd->lpfnSetupHook, pd))
            return FALSE;
        setup.m_showHelp = (pd->Flags & PD_SHOWHELP) != 0;
        answer = RunCommonDialog(setupTemplate, pd->hwndOwner, setup);
    } else {
        PrintDialog print(*pd, settings, setupTemplate);
        if (!Prepare(print, pd->lStructSize, sizeof *pd, (pd->Flags & PD_ENABLEPRINTHOOK) != 0,
                     pd->lpfnPrintHook, pd))
            return FALSE;
        answer = RunCommonDialog(printTemplate, pd->hwndOwner, print);
    }
    // Without OK the settings are dropped and the caller's blocks are not rewritten.
    if (answer != IDOK)
        return FALSE;
    WriteSettings(*pd, settings);
    ReturnDC(*pd, settings);
    return TRUE;
}
