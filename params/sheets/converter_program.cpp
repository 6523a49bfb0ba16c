#include "params/sheets/converter_program.h"

#include "foundation/error_report.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/files/file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <string>
#include <system_error>

namespace ConverterProgram {

const char kSwitchMarker[] = "$SWITCHES:";
const char kVersionMarker[] = "$VERSION:";
const char kSpecialSwitch[] = "/o";
const char kNoSwitches[] = "/-";
const char kPlaceholder[] = "/.";
const char kNoVersion[] = "?";

namespace {

// The list ends with its line; entries end at a comma too.
constexpr char kFirstDelimiters[] = ",\r\n";
constexpr char kEntryDelimiters[] = ",\r\n";
constexpr char kLineEnd[] = "\r\n";
constexpr char kWordDelimiters[] = " \t\r\n";

// The text of up to one block from the offset, ending at its first NUL.
CString ReadBlockText(CFile& file, LONGLONG nOffset) {
    char buffer[kBlockSize + 1] = {};
    file.Seek(nOffset, CFile::begin);
    const UINT nRead = file.Read(buffer, kBlockSize);
    buffer[std::min(nRead, kBlockSize)] = '\0';
    return CString(buffer);
}

// From nStart, the token ending at any of the delimiters, its leading blanks dropped; nStart
// moves past the delimiter. FALSE when no characters are left.
BOOL NextToken(const std::string& text, size_t& nStart, LPCSTR lpszDelimiters, std::string& token) {
    if (nStart >= text.size())
        return FALSE;
    const size_t nEnd = std::min(text.find_first_of(lpszDelimiters, nStart), text.size());
    token = text.substr(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    const size_t nFirst = token.find_first_not_of(' ');
    token = nFirst == std::string::npos ? std::string() : token.substr(nFirst);
    return TRUE;
}

} // namespace

LONGLONG FindMarker(CFile& file, LPCSTR lpszMarker) {
    const size_t nLength = std::strlen(lpszMarker);
    if (nLength == 0 || nLength >= kBlockSize)
        return -1;
    char buffer[kBlockSize];
    for (ULONGLONG nOffset = 0; nOffset < kSearchLimit; nOffset += kBlockSize - nLength) {
        file.Seek(static_cast<LONGLONG>(nOffset), CFile::begin);
        const UINT nRead = std::min(file.Read(buffer, kBlockSize), kBlockSize);
        if (nRead < nLength)
            return -1;
        for (size_t p = 0; p + nLength <= nRead; ++p)
            if (buffer[p] == lpszMarker[0] && std::memcmp(buffer + p, lpszMarker, nLength) == 0)
                return static_cast<LONGLONG>(nOffset + p);
        if (nRead < kBlockSize)
            return -1;
    }
    return -1;
}

void ParseSwitchList(const CString& text, CStringArray& entries) {
    const std::string all = text.GetString();
    const size_t nSlash = all.find('/');
    if (nSlash == std::string::npos)
        return;
    // The list is the rest of the slash's line.
    const std::string list = all.substr(nSlash, all.find_first_of(kLineEnd, nSlash) - nSlash);
    size_t nStart = 0;
    std::string token;
    if (!NextToken(list, nStart, kFirstDelimiters, token))
        return;
    do {
        if (!token.empty())
            entries.Add(CString(token.substr(0, kMaxEntry).c_str()));
    } while (NextToken(list, nStart, kEntryDelimiters, token));
}

CString ParseVersionText(const CString& text) {
    const std::string all = text.GetString();
    const size_t nFirst = all.find_first_not_of(kWordDelimiters);
    if (nFirst == std::string::npos)
        return kNoVersion;
    const size_t nAfter = all.find_first_of(kWordDelimiters, nFirst);
    if (nAfter == std::string::npos)
        return CString();
    const size_t nSecond = all.find_first_not_of(kWordDelimiters, nAfter);
    if (nSecond == std::string::npos)
        return CString();
    return CString(all.substr(nSecond, all.find_first_of(kWordDelimiters, nSecond) - nSecond).c_str());
}

BOOL SplitSwitchEntry(const CString& entry, CString& strSwitch, CString& strDescription) {
    const std::string text = std::string(entry.GetString()).substr(0, kMaxEntry);
    const size_t nSlash = text.find('/');
    if (nSlash == std::string::npos)
        return FALSE;
    strSwitch = text.substr(nSlash, 2).c_str();
    strDescription = nSlash + 3 < text.size() ? text.substr(nSlash + 3).c_str() : "";
    return TRUE;
}

ReadResult ReadSwitchList(CFile& file, CStringArray& entries, CString& version) {
    entries.RemoveAll();
    try {
        const LONGLONG nSwitches = FindMarker(file, kSwitchMarker);
        if (nSwitches < 0)
            return ReadResult::NoMarker;
        ParseSwitchList(ReadBlockText(file, nSwitches), entries);
        const LONGLONG nVersion = FindMarker(file, kVersionMarker);
        if (nVersion < 0) {
            entries.RemoveAll();
            return ReadResult::NoMarker;
        }
        version = ParseVersionText(ReadBlockText(file, nVersion));
        return ReadResult::Ok;
    } catch (CException* e) {
        e->Delete();
        entries.RemoveAll();
        return ReadResult::ReadFailed;
    }
}

void ShowCannotOpen(const CString& path) {
    CString text, heading, title, body, details;
    AfxFormatString1(text, 6520, path);
    SplitMessageText(text, heading, title, body, details);
    AfxMessageBox(details.IsEmpty() ? body : details, MB_OK);
}

BOOL ReadSwitchList(const CString& path, CStringArray& entries, CString& version) {
    entries.RemoveAll();
    struct stat info {};
    CFile file;
    // A device or a pipe would never end a read.
    if (::stat(path.GetString(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        ShowCannotOpen(path);
        return FALSE;
    }
    const ReadResult result = ReadSwitchList(file, entries, version);
    file.Close();
    if (result == ReadResult::Ok)
        return TRUE;
    ShowErrorId(result == ReadResult::NoMarker ? 6521 : 6522, TRUE, nullptr);
    return FALSE;
}

BOOL ListPrograms(const CString& folder, LPCSTR lpszPattern, std::vector<CString>& names) {
    namespace fs = std::filesystem;
    names.clear();
    std::error_code error;
    const fs::path root = fs::canonical(folder.GetString(), error);
    if (error)
        return FALSE;
    // Anything but a folder is refused here.
    fs::directory_iterator it(root, error);
    if (error)
        return FALSE;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string name = it->path().filename().string();
        if (fnmatch(lpszPattern, name.c_str(), FNM_PERIOD) != 0)
            continue;
        const fs::file_status status = it->symlink_status(error);
        if (error)
            continue;
        if (fs::is_symlink(status)) {
            const fs::path target = fs::canonical(it->path(), error);
            if (error || target.parent_path() != root || !fs::is_regular_file(target, error))
                continue;
        } else if (!fs::is_regular_file(status)) {
            continue;
        }
        names.emplace_back(name.c_str());
    }
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
        return std::strcmp(a.GetString(), b.GetString()) < 0;
    });
    return TRUE;
}

} // namespace ConverterProgram
