// An INI file in memory: sections, entries and values in file order, with comments and blank lines
// kept, so that a rewrite changes only what was set. Section and key names match ignoring case
// (through the platform's fold table). Saving writes a temporary file beside the real one and
// renames it over, so the file on disk is always either the old or the new text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CIniFile {
public:
    explicit CIniFile(std::string path);
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    const std::string& GetPath() const { return m_path; }

    // Reads the file; a missing file is an empty profile. False (with the last error) when the
    // file exists but cannot be read. Reading the same text again keeps what was parsed from it.
    bool Load();
    // Writes atomically; with createFolders the missing folders on the way are made first.
    // False with the last error. A load of what was saved keeps the parse.
    bool Save(bool createFolders = false);

    void Parse(std::string_view text);
    std::string Text() const;

    // The value of key in section, with surrounding whitespace and one pair of matching quotes
    // removed; nullopt when either is missing. A line without '=' is a key with an empty value.
    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
    std::vector<std::string> GetSectionNames() const;
    // Keys in file order; nullopt when the section is missing.
    std::optional<std::vector<std::string>> GetKeyNames(std::string_view section) const;

    // Replaces the value in place, or appends the key to its section (the section to the file).
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    struct Line {
        std::string key;  // empty for comments and blank lines
        std::string text; // the value, or the whole line for comments and blank lines
        bool isEntry = false;
    };
    struct Section {
        std::string name;
        bool named = true; // false for the lines before the first section
        std::vector<Line> lines;
    };

    bool ReadText(std::string& text) const;
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::string m_path;
    std::vector<Section> m_sections;
    // The text m_sections were parsed from, while nothing has changed them since.
    std::optional<std::string> m_parsedText;
    // Whether parsing Text() gives m_sections again (false after an edit wrote a name that reads
    // back otherwise, as a key holding '=').
    bool m_bReadsBackAsParsed = true;
};
