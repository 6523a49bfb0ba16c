// The open and save dialogs: a folder's files matching the chosen filter, its subfolders, a name
// typed or picked, checked as the flags ask before the caller gets the full path.
#include "platform/win/dialogs/common_dialog_base.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/user/user.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wd::dialogs {
namespace {

// stat follows symbolic links, so a link to a folder counts as one. A failed stat, whether the
// path is missing or unreadable, answers false.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True for a folder as well as a file. A link whose target is gone counts as missing, because stat
// looks at the target.
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string CurrentFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

// Either separator counts; what comes back is a POSIX path.
std::string Normalize(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// An absolute name replaces the folder, so a full path typed in the edit works from anywhere. The
// root is handled apart to avoid a doubled slash: "/" and "etc" give "/etc", "/home" and "a" give
// "/home/a".
std::string Join(const std::string& folder, const std::string& name) {
    if (!name.empty() && name[0] == '/')
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Folder with "." and ".." resolved, so that the list shows where the user is.
std::string Canonical(const std::string& path) {
    // With a null buffer realpath allocates the result, which is freed below once copied. When it
    // fails, the path comes back as it was given.
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string out(real);
    free(real);
    return out;
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

struct Filter {
    std::string description;
    std::vector<std::string> patterns;
};

// Walks pairs of zero-terminated strings, a description and then its patterns, until an empty
// description ends the list. "Text\0*.txt; *.log\0\0" gives one filter, "Text", with "*.txt" and
// "*.log". A null list gives no filters.
std::vector<Filter> ParseFilters(LPCSTR filter) {
    std::vector<Filter> filters;
    if (!filter)
        return filters;
    for (const char* p = filter; *p;) {
        Filter f;
        f.description = p;
        p += f.description.size() + 1;
        std::string patterns = p;
        p += patterns.size() + 1;
        size_t start = 0;
        // The test is <= so that an empty string or a trailing semicolon still ends cleanly:
        // substr accepts a start equal to the size and yields an empty piece, which is dropped
        // below.
        while (start <= patterns.size()) {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos)
                end = patterns.size();
            std::string one = patterns.substr(start, end - start);
            // A piece made of blanks only has no first non-blank, so the count is npos and erase
            // clears it all.
            one.erase(0, one.find_first_not_of(' '));
            if (!one.empty())
                f.patterns.push_back(one);
            start = end + 1;
        }
        filters.push_back(std::move(f));
        // An empty pattern string is itself the terminator of the list, so p already points past
        // the end and must not be read again.
        if (patterns.empty())
            break;
    }
    return filters;
}

// Init fills the controls from the caller's structure, Handle reacts to the lists and the filter
// box, and Accept judges the name in the edit. Every route to a file goes through that edit:
// picking one only copies its name there. Fill redraws both lists from m_folder and m_patterns, so
// code that changes either must call it afterwards. Results are written straight into the caller's
// structure.
class FileDialog final : public CommonDialog {
public:
    FileDialog(OPENFILENAMEA& ofn, bool save) : m_ofn(ofn), m_save(save) {}

    bool Init(HWND dialog) override {
        m_dialog = dialog;
        m_filters = ParseFilters(m_ofn.lpstrFilter);
        std::string initial = m_ofn.lpstrFile ? Normalize(m_ofn.lpstrFile) : std::string();
        std::string folder;
        // An initial folder from the caller wins over the one in lpstrFile, whose folder part is
        // then dropped and only its file name kept.
        if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
            folder = Normalize(m_ofn.lpstrInitialDir);
        size_t slash = initial.rfind('/');
        // Splits the proposed path: "/home/a.txt" gives folder "/home" and name "a.txt". With the
        // slash at 0 one character is kept, so that "/a.txt" gives "/" and not an empty folder.
        if (slash != std::string::npos) {
            if (folder.empty())
                folder = initial.substr(0, slash == 0 ? 1 : slash);
            initial = initial.substr(slash + 1);
        }
        if (folder.empty() || !IsFolder(folder))
            folder = CurrentFolder();
        m_folder = Canonical(folder);
        HWND types = GetDlgItem(dialog, cmb1);
        for (const Filter& f : m_filters)
            SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
        if (!m_filters.empty()) {
            // nFilterIndex counts from 1, the combo box and m_filters from 0. Zero or a number
            // beyond the list selects the first filter.
            DWORD index =
                m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_filters.size() ? m_ofn.nFilterIndex : 1;
            SendMessageA(types, CB_SETCURSEL, index - 1, 0);
            m_patterns = m_filters[index - 1].patterns;
        } else {
            m_patterns = {"*"};
        }
        if (m_ofn.Flags & OFN_HIDEREADONLY)
            ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
        else
            CheckDlgButton(dialog, chx1, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
        if (!(m_ofn.Flags & OFN_SHOWHELP))
            ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
        if (!m_ofn.lpstrTitle)
            SetWindowTextA(dialog, m_save ? "Save As" : "Open");
        SetDlgItemTextA(dialog, IDOK, m_save ? "&Save" : "&Open");
        SetDlgItemTextA(dialog, edt1, initial.c_str());
        if (m_ofn.Flags & OFN_ENABLETEMPLATE)
            AddTemplateControls();
        Fill();
        return false;
    }

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND)
            return FALSE;
        // A control's notification carries its id in the low word and the event in the high word.
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
        case lst1:
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
                // The name must be in the edit before the OK command is sent, because Accept reads
                // it from there.
                SetDlgItemTextA(dialog, edt1, Selected(lst1).c_str());
                // A double click is OK, through the dialog's own OK handling.
                if (code == LBN_DBLCLK)
                    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            }
            return TRUE;
        case lst2:
            if (code == LBN_DBLCLK) {
                // Without a selection the list is read again (a folder made meanwhile shows).
                std::string name = Selected(lst2);
                // Strips the brackets that Fill added: "[src]" has 5 characters, so 3 are taken
                // from position 1, giving "src". For "[..]" the joined path ends in "..", which
                // ChangeFolder resolves to the parent.
                if (!name.empty())
                    ChangeFolder(Join(m_folder, name.substr(1, name.size() - 2))); // "[name]"
                else
                    Fill();
            }
            return TRUE;
        case cmb1:
            if (code == CBN_SELCHANGE) {
                int index = static_cast<int>(SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0));
                // The index is negative when nothing is selected, so it is tested before the cast
                // to an unsigned type.
                if (index >= 0 && static_cast<size_t>(index) < m_filters.size()) {
                    m_patterns = m_filters[static_cast<size_t>(index)].patterns;
                    // Stored counting from 1, so the caller learns which filter the user left
                    // chosen.
                    m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
                    Fill();
                }
            }
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // Text of the selected row, or an empty string when no row is selected. One extra character is
    // reserved because LB_GETTEXT also writes the terminator; the resize then cuts the string at
    // it.
    std::string Selected(int list) {
        HWND box = GetDlgItem(m_dialog, list);
        int index = static_cast<int>(SendMessageA(box, LB_GETCURSEL, 0, 0));
        if (index < 0)
            return {};
        std::string text(static_cast<size_t>(SendMessageA(box, LB_GETTEXTLEN, index, 0)) + 1, '\0');
        SendMessageA(box, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::strlen(text.c_str()));
        return text;
    }

    // One matching pattern is enough. With no patterns nothing matches and the file list stays
    // empty.
    bool Matches(const std::string& name) const {
        for (const std::string& pattern : m_patterns)
            if (WdMatchWildcard(pattern.c_str(), name.c_str()))
                return true;
        return false;
    }

    // Rebuilds both lists. Patterns apply to files only; every subfolder is shown whatever its
    // name. If the folder can't be opened, the lists hold at most "..", which still lets the user
    // go up.
    void Fill() {
        HWND files = GetDlgItem(m_dialog, lst1), folders = GetDlgItem(m_dialog, lst2);
        SendMessageA(files, LB_RESETCONTENT, 0, 0);
        SendMessageA(folders, LB_RESETCONTENT, 0, 0);
        std::vector<std::string> subfolders;
        if (m_folder != "/")
            subfolders.push_back("..");
        if (DIR* dir = opendir(m_folder.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                // The entry name is relative to m_folder and not to the process's current folder,
                // so it is joined before it is tested.
                if (IsFolder(Join(m_folder, name)))
                    subfolders.push_back(name);
                else if (Matches(name))
                    SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            }
            closedir(dir);
        }
        // Keeps ".." at the front by sorting from the second element. The condition must stay the
        // same as the one that added "..", or the offset would skip a real folder or run past an
        // empty list.
        std::sort(subfolders.begin() + (m_folder != "/" ? 1 : 0), subfolders.end());
        for (const std::string& name : subfolders)
            SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("[" + name + "]").c_str()));
        SetDlgItemTextA(m_dialog, stc1, m_folder.c_str());
    }

    // On failure m_folder and the lists stay as they were, so the user remains in the last folder
    // that worked.
    void ChangeFolder(const std::string& folder) {
        if (!IsFolder(folder)) {
            Warn(m_dialog, folder + "\nThe folder does not exist.");
            return;
        }
        m_folder = Canonical(folder);
        Fill();
    }

    // The name in the edit: a pattern filters, a folder opens, a file is checked and taken.
    bool Accept() override {
        std::string text = Normalize(ItemText(m_dialog, edt1));
        text.erase(0, text.find_first_not_of(' '));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.empty())
            return false;
        if (HasWildcard(text)) {
            // The typed pattern replaces the filter's patterns and stays in force across folder
            // changes until a filter is picked or another pattern is typed.
            m_patterns = {text};
            SetDlgItemTextA(m_dialog, edt1, "");
            Fill();
            return false;
        }
        std::string path = Join(m_folder, text);
        if (IsFolder(path)) {
            ChangeFolder(path);
            SetDlgItemTextA(m_dialog, edt1, "");
            return false;
        }
        size_t slash = path.rfind('/');
        std::string name = path.substr(slash + 1);
        // The default extension is added only to a name without a dot and only if no such file
        // exists: "notes" with "txt" becomes "notes.txt", but an existing "notes" is taken as it
        // is.
        if (name.find('.') == std::string::npos && m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && !Exists(path))
            path += std::string(".") + m_ofn.lpstrDefExt;
        // The slash position found earlier is still valid, since the extension was appended behind
        // it. A file directly under the root has its slash at 0 and belongs to "/".
        std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        // OFN_NOVALIDATE skips this whole block, the overwrite and create questions included.
        if (!(m_ofn.Flags & OFN_NOVALIDATE)) {
            if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder)) {
                Warn(m_dialog, path + "\nThe path does not exist.\nCheck the path and try again.");
                return false;
            }
            if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
                Warn(m_dialog, path + "\nFile not found.\nCheck the file name and try again.");
                return false;
            }
            if (m_save && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(path) &&
                Warn(m_dialog, path + " already exists.\nDo you want to replace it?",
                     MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                return false;
            // Reached for a missing file only without OFN_FILEMUSTEXIST, which has already turned
            // it down above.
            if (!m_save && (m_ofn.Flags & OFN_CREATEPROMPT) && !Exists(path) &&
                Warn(m_dialog, path + "\nThis file does not exist.\nDo you want to create it?",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
        }
        // The structure is filled before the hook is called, because the hook gets a pointer to it
        // and judges the finished path. After a refusal the values stay there until the next
        // attempt overwrites them.
        if (!Store(path))
            return false;
        // The hook may still refuse the name; the dialog then stays as it is.
        if (m_hook &&
            m_hook(m_dialog, RegisterWindowMessageA(FILEOKSTRINGA), 0, reinterpret_cast<LPARAM>(&m_ofn)))
            return false;
        return true;
    }

    // The caller's template adds its controls to the dialog's, at their places in dialog units.
    void AddTemplateControls() {
        // Only templates named by an integer id are looked up; with any other name the dialog
        // keeps just its own controls.
        const WdResourceEntry* entry =
            IS_INTRESOURCE(m_ofn.lpTemplateName)
                ? WdFindResource(5 /* RT_DIALOG */,
                                 static_cast<WORD>(reinterpret_cast<ULONG_PTR>(m_ofn.lpTemplateName)))
                : nullptr;
        // The size is compared before the cast, so data of another size is never read as a
        // template.
        if (!entry || entry->size != sizeof(WdDialogTemplate))
            return;
        const auto* t = static_cast<const WdDialogTemplate*>(entry->data);
        auto font = static_cast<WPARAM>(SendMessageA(m_dialog, WM_GETFONT, 0, 0));
        RECT client;
        GetClientRect(m_dialog, &client);
        LONG right = client.right, bottom = client.bottom;
        for (size_t i = 0; i < t->itemCount; ++i) {
            const WdDialogItemTemplate& item = t->items[i];
            RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
            // Turns dialog units into pixels by the dialog's own font, so the added controls line
            // up with the existing ones.
            MapDialogRect(m_dialog, &r);
            HWND control = CreateWindowExA(
                item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text ? item.text : "",
                (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                m_dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
            if (!control)
                continue;
            SendMessageA(control, WM_SETFONT, font, FALSE);
            // Tracks the farthest edge with a 4 pixel margin: a control ending at 300 in a client
            // area 280 wide asks for 304. A control that could not be created asks for no room.
            right = std::max(right, r.right + 4);
            bottom = std::max(bottom, r.bottom + 4);
        }
        if (right > client.right || bottom > client.bottom) {
            RECT window{0, 0, right, bottom};
            // SetWindowPos takes the outer size, so the frame and caption are added to the client
            // size needed. The dialog grows to the right and down, its corner staying put.
            AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongA(m_dialog, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongA(m_dialog, GWL_EXSTYLE)));
            SetWindowPos(m_dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // Writes the path and all that is derived from it into the caller's structure. The terminator
    // counts: "/a/b.txt" has 8 characters and needs nMaxFile of at least 9. If it doesn't fit, or
    // there is no buffer, the error is set and the dialog closes with -2, which is not IDOK.
    bool Store(const std::string& path) {
        size_t offset = path.rfind('/') + 1;
        size_t dot = path.rfind('.');
        if (!m_ofn.lpstrFile || path.size() + 1 > m_ofn.nMaxFile) {
            // Too small: the first two bytes say how much is needed.
            if (m_ofn.lpstrFile && m_ofn.nMaxFile >= 2) {
                // Capped at 65535, the most a WORD holds. memcpy is used because a char buffer
                // need not be aligned for a WORD.
                WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
                std::memcpy(m_ofn.lpstrFile, &needed, sizeof needed);
            }
            SetCommonDialogError(FNERR_BUFFERTOOSMALL);
            EndDialog(m_dialog, -2);
            return false;
        }
        std::memcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
        m_ofn.nFileOffset = static_cast<WORD>(offset);
        // A dot counts only inside the file name. "/a/b.txt" gives offset 3 and extension 5; in
        // "/a.d/b" the dot lies before offset 5, so the extension index is 6, the terminator.
        m_ofn.nFileExtension =
            static_cast<WORD>(dot != std::string::npos && dot >= offset ? dot + 1 : path.size());
        if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0) {
            std::string title = path.substr(offset);
            // Unlike the path, a title that is too long is cut without an error: with room for 5,
            // "b.txt" becomes "b.tx" and the terminator.
            size_t n = std::min<size_t>(title.size(), m_ofn.nMaxFileTitle - 1);
            std::memcpy(m_ofn.lpstrFileTitle, title.data(), n);
            m_ofn.lpstrFileTitle[n] = '\0';
        }
        // Both flags also report back, so what the caller passed in is cleared before the outcome
        // is set.
        m_ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
        if (!(m_ofn.Flags & OFN_HIDEREADONLY) && IsDlgButtonChecked(m_dialog, chx1) == BST_CHECKED)
            m_ofn.Flags |= OFN_READONLY;
        std::string extension =
            dot != std::string::npos && dot >= offset ? path.substr(dot + 1) : std::string();
        // The comparison ignores case, so "TXT" equals "txt". A name without an extension counts
        // as different, and with no default extension the flag stays clear.
        if (m_ofn.lpstrDefExt && strcasecmp(extension.c_str(), m_ofn.lpstrDefExt) != 0)
            m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
        return true;
    }

    // A reference to the caller's own structure, not a copy: changes made while the dialog is open
    // are visible to the caller even if the user then cancels.
    OPENFILENAMEA& m_ofn;
    bool m_save;
    HWND m_dialog = nullptr;
    std::vector<Filter> m_filters;
    // The patterns in force: those of the chosen filter, "*" when the caller gave no filters, or
    // the one typed by the user.
    std::vector<std::string> m_patterns;
    std::string m_folder;
};

// Answers TRUE only when the dialog ends with IDOK; a cancel and the -2 from Store both become
// FALSE. The dialog object lives on this stack frame, so nothing may keep a pointer to it after
// the return.
BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
    if (!ofn) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    FileDialog dialog(*ofn, save);
    if (!Prepare(dialog, ofn->lStructSize, sizeof *ofn, (ofn->Flags & OFN_ENABLEHOOK) != 0, ofn->lpfnHook,
                 ofn))
        return FALSE;
    dialog.m_title = ofn->lpstrTitle;
    return RunCommonDialog(26010, ofn->hwndOwner, dialog) == IDOK;
}

} // namespace
} // namespace wd::dialogs

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
    return wd::dialogs::RunFileDialog(ofn, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
    return wd::dialogs::RunFileDialog(ofn, true);
}
