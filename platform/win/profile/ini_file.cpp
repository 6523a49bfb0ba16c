#include "platform/win/profile/ini_file.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/posix_io.h"
#include "platform/win/kernel/text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings file is small; anything larger is not one and is not read into memory.
constexpr off_t kLargestProfile = 64 << 20;

std::string_view Trim(std::string_view s) {
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t'))
        ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        --end;
    return s.substr(begin, end - begin);
}

bool SameName(std::string_view a, std::string_view b) {
    return WdCompareNoCase(a.data(), a.size(), b.data(), b.size()) == 0;
}

// A line break in a name or value would start a new entry or section when the file is read again.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

// Reads strip blanks at a value's edges and one pair of matching quotes around it: such a value is
// written inside quotes, so that it reads back as written.
std::string QuotedIfNeeded(std::string value) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const bool bQuoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back()) || bQuoted))
        return '"' + value + '"';
    return value;
}

// Whether a line written with this key or section name parses back to the same name (values always
// do: they are written on one line, quoted where blanks at their edges would be lost).
bool ReadsBackAsKey(std::string_view key) {
    return Trim(key) == key && key.find('=') == std::string_view::npos &&
           (key.empty() || (key[0] != '[' && key[0] != ';' && key[0] != '#'));
}

bool ReadsBackAsSectionName(std::string_view name) {
    return Trim(name) == name && name.find(']') == std::string_view::npos;
}

// Creates every missing folder on the way to path's folder.
bool MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

CIniFile::CIniFile(std::string path) : m_path(std::move(path)) {}

bool CIniFile::Load() {
    std::string text;
    if (!ReadText(text)) {
        m_parsedText.reset();
        m_sections.clear();
        return false;
    }
    if (m_parsedText && *m_parsedText == text)
        return true;
    Parse(text);
    m_parsedText = std::move(text);
    return true;
}

// The file's bytes; a missing file reads as no text.
bool CIniFile::ReadText(std::string& text) const {
    text.clear();
    int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        WdSetLastErrorFromErrno();
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestProfile) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    text.resize(static_cast<size_t>(st.st_size));
    int err;
    text.resize(WdReadFully(fd, text.data(), text.size(), &err));
    close(fd);
    if (err != 0) {
        SetLastError(WdErrorFromErrno(err));
        return false;
    }
    return true;
}

void CIniFile::Parse(std::string_view text) {
    m_parsedText.reset();
    m_bReadsBackAsParsed = true;
    m_sections.clear();
    Section* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        start = end + 1;
        std::string_view line = Trim(raw);
        if (!line.empty() && line[0] == '[') {
            // A name without its closing bracket runs to the end of the line.
            size_t close = line.find(']');
            std::string_view name =
                Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            m_sections.push_back(Section{std::string(name), true, {}});
            current = &m_sections.back();
            continue;
        }
        if (current == nullptr) {
            m_sections.push_back(Section{std::string(), false, {}});
            current = &m_sections.back();
        }
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            current->lines.push_back(Line{std::string(), std::string(raw), false});
            continue;
        }
        size_t equals = line.find('=');
        std::string_view key = Trim(line.substr(0, equals));
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
        current->lines.push_back(Line{std::string(key), std::string(value), true});
    }
}

std::string CIniFile::Text() const {
    std::string text;
    for (const Section& section : m_sections) {
        if (section.named)
            text += "[" + section.name + "]\n";
        for (const Line& line : section.lines)
            text += line.isEntry ? line.key + "=" + line.text + "\n" : line.text + "\n";
    }
    return text;
}

bool CIniFile::Save(bool createFolders) {
    // Write through a symbolic link to the file it names, so that the link stays.
    std::string target = m_path;
    char resolved[PATH_MAX];
    if (realpath(m_path.c_str(), resolved) != nullptr)
        target = resolved;
    if (createFolders && !MakeFolders(target)) {
        WdSetLastErrorFromErrno();
        return false;
    }
    std::string temporary = target + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        // Only a missing folder makes the temporary file's name not found.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : WdErrorFromErrno(errno));
        return false;
    }
    struct stat old;
    if (stat(target.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    std::string text = Text();
    int err;
    bool ok = WdWriteFully(fd, text.data(), text.size(), &err) == text.size();
    if (ok && fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        SetLastError(WdErrorFromErrno(err));
        return false;
    }
    // Loading the file again parses nothing, unless an edit wrote a line that reads back otherwise.
    if (m_bReadsBackAsParsed)
        m_parsedText = std::move(text);
    return true;
}

CIniFile::Section* CIniFile::FindSection(std::string_view name) {
    for (Section& section : m_sections)
        if (section.named && SameName(section.name, name))
            return &section;
    return nullptr;
}

const CIniFile::Section* CIniFile::FindSection(std::string_view name) const {
    return const_cast<CIniFile*>(this)->FindSection(name);
}

std::optional<std::string> CIniFile::GetValue(std::string_view sectionName, std::string_view key) const {
    const Section* section = FindSection(sectionName);
    if (section == nullptr)
        return std::nullopt;
    for (const Line& line : section->lines)
        if (line.isEntry && SameName(line.key, key)) {
            std::string_view value = line.text;
            if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
    return std::nullopt;
}

std::vector<std::string> CIniFile::GetSectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : m_sections)
        if (section.named)
            names.push_back(section.name);
    return names;
}

std::optional<std::vector<std::string>> CIniFile::GetKeyNames(std::string_view sectionName) const {
    const Section* section = FindSection(sectionName);
    if (section == nullptr)
        return std::nullopt;
    std::vector<std::string> keys;
    for (const Line& line : section->lines)
        if (line.isEntry)
            keys.push_back(line.key);
    return keys;
}

void CIniFile::SetValue(std::string_view sectionName, std::string_view keyName, std::string_view valueText) {
    m_parsedText.reset();
    std::string key = OneLine(keyName);
    std::string value = QuotedIfNeeded(OneLine(valueText));
    Section* section = FindSection(sectionName);
    if (section == nullptr) {
        if (!m_sections.empty() && !m_sections.back().lines.empty() && m_sections.back().lines.back().isEntry)
            m_sections.back().lines.push_back(Line{}); // a blank line between sections
        m_sections.push_back(Section{OneLine(sectionName), true, {}});
        section = &m_sections.back();
        m_bReadsBackAsParsed = m_bReadsBackAsParsed && ReadsBackAsSectionName(section->name);
    }
    for (Line& line : section->lines)
        if (line.isEntry && SameName(line.key, key)) {
            line.text = value;
            return;
        }
    m_bReadsBackAsParsed = m_bReadsBackAsParsed && ReadsBackAsKey(key);
    // After the section's last entry, before trailing blank lines and comments.
    auto at = section->lines.end();
    while (at != section->lines.begin() && !(at - 1)->isEntry)
        --at;
    if (at == section->lines.begin() && !section->lines.empty() && !section->lines.front().isEntry)
        at = section->lines.end();
    section->lines.insert(at, Line{key, value, true});
}

bool CIniFile::DeleteKey(std::string_view sectionName, std::string_view key) {
    Section* section = FindSection(sectionName);
    if (section == nullptr)
        return false;
    for (auto it = section->lines.begin(); it != section->lines.end(); ++it)
        if (it->isEntry && SameName(it->key, key)) {
            m_parsedText.reset();
            section->lines.erase(it);
            return true;
        }
    return false;
}

bool CIniFile::DeleteSection(std::string_view sectionName) {
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (it->named && SameName(it->name, sectionName)) {
            m_parsedText.reset();
            m_sections.erase(it);
            return true;
        }
    return false;
}
