/*
 * Turns marker texts on drawing pages into text files. Run derives the output folder and the list
 * file's key, ExportAllSheets walks the pages of one sheet type, and ExportSheetTexts sorts a
 * page's texts into columns and hands each accepted marker to the writers. One output stream is
 * open at a time; WriteLiteral writes to it and names m_outputPath in its error, so both are set
 * before writing. m_created spans all pages and decides between a new file with a header and an
 * append. A missing item, a failed backup or a failed open of an output file ends the walk, while
 * a refused name is only counted.
 */
#include "converters/sheet_text/sheet_text_export.h"

#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "converters/common/property_text.h"
#include "converters/sheet_text/sheet_text_strings.h"
#include "dbcore/document/doc_enumerator.h"
#include "elements/blocks/block_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr UINT kOfferLog = 6865;
constexpr UINT kReferenceName = 3401;
constexpr int kTextKind = 61;
constexpr int kBlockIterator = 39;
// Longer names are still written; they only raise a warning.
constexpr size_t kShortNameLimit = 8;
// The title block's fields, in the order the header lists them.
constexpr UINT kTitleFields[] = {20003, 20000, 20001, 20002, 20004, 20005, 20006, 20007, 20008};

std::string Upper(std::string text) {
    WdUpperCaseUtf8(text.data(), text.size());
    return text;
}

// Cuts the text to the byte length of the start and compares both in upper case, so "txf:U1"
// starts with "TXF:". A text shorter than the start never matches.
bool StartsWithNoCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && Upper(text.substr(0, start.size())) == Upper(start);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Judges the bare name before the folder and the extension are joined to it: "sub/a" and ".." are
// refused, "a.b" passes. An empty name, left by a marker followed only by blanks, is refused too.
bool CSheetTextRun::IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    // The bytes are read as unsigned: with a signed char, those from 0x80 up would be negative,
    // fall below 0x20 and make names with non-ASCII letters fail.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    }
    return true;
}

CSheetTextRun::CSheetTextRun(CConverterHost& host, const CSheetTextOptions& options)
    : m_host(host), m_options(options) {}

// After a normal run both pointers are already null. They can still be set when bad_alloc left the
// export between an open and its close; a failing close is not reported here.
CSheetTextRun::~CSheetTextRun() {
    // Only the run's own streams: the process keeps its standard ones.
    if (m_pOutput != nullptr)
        std::fclose(m_pOutput);
    if (m_pList != nullptr)
        std::fclose(m_pList);
}

// Shows the message and counts it. An abort is counted once more in ExportAllSheets, so a missing
// item adds two to nErrors.
void CSheetTextRun::Error(UINT nMessage, const std::string& insert) {
    CString text;
    AfxFormatString1(text, nMessage, insert.c_str());
    ShowError(text, FALSE, nullptr);
    ++m_result.nErrors;
}

void CSheetTextRun::WriteLiteral(const std::string& text) {
    if (m_pOutput == nullptr || text.empty())
        return;
    // A short write is counted but does not stop the run; the following lines are still tried.
    if (std::fwrite(text.data(), 1, text.size(), m_pOutput) != text.size())
        Error(WD_IDS_STX_SHORT_WRITE, m_outputPath);
}

void CSheetTextRun::CloseOutput(const std::string& path) {
    if (m_pOutput == nullptr)
        return;
    if (std::fclose(m_pOutput) != 0)
        Error(WD_IDS_STX_CLOSE, path);
    // Cleared even when the close failed: the stream is gone after fclose either way, and the
    // destructor would otherwise close it a second time.
    m_pOutput = nullptr;
}

// Writes the records after i that share its x exactly, and returns the first one not written.
// Record i is the marker itself and is never written. The records must be sorted by x, then y, or
// a column would not be one unbroken run.
size_t CSheetTextRun::WriteTextLines(const std::vector<CTextRecord>& records, size_t i) {
    const int32_t x0 = records[i].x;
    for (++i; i < records.size() && records[i].x == x0; ++i) {
        // A marker below starts a file of its own.
        if (StartsWithNoCase(records[i].text, WD_STX_MARKER))
            break;
        std::string text = records[i].text;
        size_t nBreak;
        // A text a\nb gives the lines "a" and "b". A break at the very start of what remains ends
        // the splitting, and the remainder is written as it stands.
        while ((nBreak = text.find(WD_STX_LINE_BREAK)) != std::string::npos && nBreak > 0) {
            WriteLiteral(text.substr(0, nBreak) + WD_STX_LINE_END);
            text.erase(0, nBreak + std::char_traits<char>::length(WD_STX_LINE_BREAK));
        }
        WriteLiteral(text + WD_STX_LINE_END);
    }
    return i;
}

// Reads from the first item the page's iterator yields, and writes nothing when there is none.
void CSheetTextRun::WriteTitleBlockFields(CDrawingPage* pPage) {
    CItemArrayIter blocks(pPage);
    CStatus status;
    CModelObject* pBlock = blocks.Next(status);
    if (pBlock == nullptr)
        return;
    // The loaded label serves both as the property name to look up and as the word printed before
    // the value. Fields without a label or a value leave no line.
    for (UINT nField : kTitleFields) {
        const CString label = LoadText(nField);
        if (label.IsEmpty())
            continue;
        CStatus read;
        const std::string value = pBlock->GetPropertyText(label, read).GetString();
        if (!value.empty())
            WriteLiteral(std::string(label.GetString()) + ": " + value + WD_STX_LINE_END);
    }
}

// Writes the header and then the marker's lines, so the result is the index WriteTextLines
// returns. It runs only for a file new in this run; appends go to WriteTextLines directly.
size_t CSheetTextRun::WriteTextFileHeader(const std::vector<CTextRecord>& records, size_t i,
                                          CModelObject* pItem, CDrawingPage* pPage, const std::string& name) {
    WriteLiteral("File: " + name + WD_STX_LINE_END);
    std::string pins;
    // An item of another type has no pins to list and simply gets no pin line.
    if (auto* pElement = dynamic_cast<CElementItem*>(pItem)) {
        CStatus status;
        CChildIter children(pElement, FALSE);
        while (CPin* pPin = children.NextPin(status)) {
            CStatus named;
            std::string pinName = pPin->GetName(named).GetString();
            if (pinName.empty()) {
                Error(WD_IDS_STX_NO_CHILD_NAME, name);
                continue;
            }
            // A name of the file's own bytes: no backslashes, seven bits.
            std::erase(pinName, '\\');
            // Clearing the top bit maps a byte to another character rather than dropping it: 0xE9
            // becomes 0x69, "i".
            for (char& c : pinName)
                c = static_cast<char>(c & 0x7f);
            pins += (pins.empty() ? "" : ", ") + pinName;
        }
    }
    if (!pins.empty())
        WriteLiteral("Pins: " + pins + WD_STX_LINE_END);
    const auto expand = [&](const CString& templ) {
        CString value;
        ReadNamedValue(pItem, templ, value);
        return std::string(value.GetString());
    };
    // This line is written even when the reference is empty, unlike the two below, which depend on
    // their templates. Note the order: template2 gives the type, template1 the value.
    WriteLiteral("Part: " + expand("{" + LoadText(kReferenceName) + "}") + WD_STX_LINE_END);
    if (!m_options.template2.IsEmpty())
        WriteLiteral("Type: " + expand(m_options.template2) + WD_STX_LINE_END);
    if (!m_options.template1.IsEmpty())
        WriteLiteral("Value: " + expand(m_options.template1) + WD_STX_LINE_END);
    WriteTitleBlockFields(pPage);
    WriteLiteral(std::string("----") + WD_STX_LINE_END);
    return WriteTextLines(records, i);
}

// Compares without regard to case. With the references U12 and U1 in that order, the name U1 finds
// the second; with only U12 and U13 it falls back to U12, the first that begins with it. Null
// means no reference begins with the name.
CModelObject* CSheetTextRun::FindNamedItem(CDrawingPage* pPage, const std::string& name) {
    const CString templ = "{" + LoadText(kReferenceName) + "}";
    CModelObject* pFirst = nullptr;
    CStatus status;
    auto pItems = CreateArrayIterator(pPage, status);
    while (CModelObject* pItem = pItems->Next(status)) {
        CString value;
        ReadNamedValue(pItem, templ, value);
        const std::string text = value.GetString();
        // The part of exactly that reference before one whose reference merely begins with it.
        if (text.size() == name.size() && StartsWithNoCase(text, name))
            return pItem;
        if (pFirst == nullptr && StartsWithNoCase(text, name))
            pFirst = pItem;
    }
    return pFirst;
}

// Collects the page's texts, sorts them, then handles the markers in that order. Name checks, the
// item lookup and the backup all come before an output file is opened, so a refusal leaves no
// half-made file.
void CSheetTextRun::ExportSheetTexts(CDrawingPage* pPage) {
    std::vector<CTextRecord> records;
    CStatus status;
    std::unique_ptr<CDbIterator> pTexts(pPage->CreatePageListIterator(kBlockIterator, 0, status));
    while (pTexts != nullptr) {
        CModelObject* pObject = pTexts->Next(status);
        if (pObject == nullptr)
            break;
        auto* pElement = dynamic_cast<CBlockElement*>(pObject);
        CStatus kind;
        if (pElement == nullptr || pElement->GetKind(kind) != kTextKind)
            continue;
        CModelObject* pBlock = pElement->GetBlock();
        const CBlockServices& services = CBlockElement::Services();
        if (pBlock == nullptr || services.pfnGetText == nullptr)
            continue;
        CStatus read;
        records.push_back(
            {pElement->GetX(), pElement->GetY(), services.pfnGetText(pBlock, read).GetString()});
    }
    // Brings each column together with smaller y first, as WriteTextLines needs. The stable sort
    // keeps texts at the same position in the order the iterator gave them.
    std::stable_sort(records.begin(), records.end(), [](const CTextRecord& a, const CTextRecord& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });

    const size_t nMarker = std::char_traits<char>::length(WD_STX_MARKER);
    for (size_t i = 0; i < records.size() && !m_result.bAborted; ++i) {
        const std::string& text = records[i].text;
        // A bare marker with nothing after it makes no file and no error, yet it still ends the
        // lines of the file above it, because WriteTextLines stops there.
        if (text.size() <= nMarker || !StartsWithNoCase(text, WD_STX_MARKER))
            continue;
        size_t nStart = nMarker;
        while (nStart < text.size() && IsBlank(text[nStart]))
            ++nStart;
        // The name ends at the next blank: "TXF: U1 notes" names U1, and the rest is ignored.
        size_t nEnd = nStart;
        while (nEnd < text.size() && !IsBlank(text[nEnd]))
            ++nEnd;
        const std::string name = text.substr(nStart, nEnd - nStart);
        if (name.size() > WD_STX_NAME_LIMIT) {
            Error(WD_IDS_STX_TOO_LONG, name.substr(0, WD_STX_NAME_LIMIT) + "...");
            continue;
        }
        if (!IsSafeFileName(name)) {
            Error(WD_IDS_STX_BAD_NAME, text);
            continue;
        }
        const std::string path = m_outputFolder + name + WD_STX_EXTENSION;
        // Files are told apart by this key rather than by the path text, both against the list
        // file and in m_created.
        const std::string key = CanonicalDesignKey(path.c_str()).GetString();
        if (m_options.bList && key == m_listKey) {
            Error(WD_IDS_STX_BAD_NAME, text);
            continue;
        }
        // This comes after the name checks, so a bad name is reported even when its marker is not
        // selected.
        if (m_options.bSelective && !StartsWithNoCase(m_options.selection.GetString(), name))
            continue;
        CModelObject* pItem = FindNamedItem(pPage, name);
        if (pItem == nullptr) {
            Error(WD_IDS_STX_NO_ITEM, name);
            m_result.bAborted = TRUE;
            return;
        }
        // True when an earlier marker, on this page or a previous one, made the file. Such a file
        // is neither backed up nor emptied again, which would lose the lines this run has written.
        const bool bAppend = m_created.count(key) != 0;
        m_outputPath = path;
        if (bAppend) {
            m_pOutput = std::fopen(path.c_str(), "ab");
            if (m_pOutput == nullptr) {
                Error(WD_IDS_STX_APPEND_OPEN, path);
                m_result.bAborted = TRUE;
                return;
            }
        } else {
            CString backup;
            if (!BackupExistingFile(path.c_str(), backup, TRUE)) {
                Error(WD_IDS_STX_NO_BACKUP, path);
                m_result.bAborted = TRUE;
                return;
            }
            CString note;
            AfxFormatString1(note, WD_IDS_STX_WRITING, path.c_str());
            AddLogItem(note);
            // Binary mode keeps the CR LF as written; text mode on Windows would turn it into CR
            // CR LF.
            m_pOutput = std::fopen(path.c_str(), "wb");
            if (m_pOutput == nullptr) {
                Error(WD_IDS_STX_OPEN, path);
                m_result.bAborted = TRUE;
                return;
            }
            // Recorded only once the open has succeeded, so the set holds just files that this run
            // has made.
            m_created.insert(key);
            m_result.files.push_back(path);
            if (m_pList != nullptr) {
                const std::string line = path + WD_STX_LINE_END;
                if (std::fwrite(line.data(), 1, line.size(), m_pList) != line.size())
                    Error(WD_IDS_STX_SHORT_WRITE, m_options.outputPath.GetString());
            }
        }
        if (name.size() > kShortNameLimit) {
            CString warning;
            AfxFormatString1(warning, WD_IDS_STX_LONG_NAME, name.c_str());
            ShowWarning(warning, FALSE, nullptr);
            ++m_result.nWarnings;
        }
        const size_t nNext =
            bAppend ? WriteTextLines(records, i) : WriteTextFileHeader(records, i, pItem, pPage, name);
        CloseOutput(path);
        if (m_options.bSelective)
            AddLogItem(LoadText(WD_IDS_STX_SELECTED_DONE));
        // The loop's own increment then lands on nNext. The writers return at least i + 1, so the
        // loop always moves forward.
        i = nNext - 1;
    }
}

// A list file that cannot be opened is an error but does not stop the export: m_pList stays null
// and the files are made without being listed.
void CSheetTextRun::ExportAllSheets(int nSheetType) {
    if (m_options.bList) {
        m_pList = std::fopen(m_options.outputPath, "wb");
        if (m_pList == nullptr)
            Error(WD_IDS_STX_LIST_OPEN, m_options.outputPath.GetString());
    }
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(WD_IDS_STX_PROGRESS, WD_IDS_STX_PROGRESS);
    CTypedEnumerator pages(m_host.GetConverterTree(), nSheetType);
    while (CModelObject* pObject = pages.Next()) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            continue;
        ExportSheetTexts(pPage);
        // The progress hook is asked after each page, so a cancel takes effect between pages and
        // leaves the current page's files complete.
        if (!m_result.bAborted && hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress())
            m_result.bAborted = TRUE;
        if (m_result.bAborted) {
            ++m_result.nErrors;
            break;
        }
    }
    CloseOutput(m_outputPath);
    if (m_pList != nullptr) {
        if (std::fclose(m_pList) != 0)
            Error(WD_IDS_STX_LIST_CLOSE, m_options.outputPath.GetString());
        m_pList = nullptr;
    }
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
}

// Gives the whole result, including the logged end and the offer of the log, even when the
// selection is refused or memory runs out.
CSheetTextResult CSheetTextRun::Run() {
    AddLogItem(LoadText(WD_IDS_STX_START));
    AddLogItem(LoadText(WD_IDS_STX_BEGIN));
    if (m_options.bSelective && m_options.selection.GetLength() > static_cast<int>(WD_STX_NAME_LIMIT)) {
        // Taking 127 characters from the pointer is within bounds only because the length was
        // checked just above.
        Error(WD_IDS_STX_TOO_LONG, std::string(m_options.selection.GetString(), WD_STX_NAME_LIMIT) + "...");
    } else {
        CPathName parts(m_options.outputPath);
        // File names are joined directly to this text, so it has to end with the directory's
        // separator.
        m_outputFolder = (parts.GetDrive() + parts.GetDirectory()).GetString();
        m_listKey = CanonicalDesignKey(m_options.outputPath).GetString();
        try {
            ExportAllSheets(m_options.bSheetType1 ? 1 : 3);
        } catch (const std::bad_alloc&) {
            Error(WD_IDS_STX_FAILED, std::string());
            m_result.bAborted = TRUE;
        }
    }
    AddLogItem(LoadText(WD_IDS_STX_DONE));
    const CConverterHooks& hooks = GetConverterHooks();
    if (m_result.nErrors > 0 && hooks.pfnOfferLog != nullptr)
        hooks.pfnOfferLog(kOfferLog);
    return m_result;
}

// Only mode 1 is selective; other values export all markers. A nonzero sheet type choice picks
// type 1, zero picks type 3.
CSheetTextResult RunSheetTextExport(CConverterHost& host, BOOL bList, int nMode, int nSheetTypeChoice,
                                    const CString& selection, const CString& template1,
                                    const CString& template2, const CString& outputPath) {
    CSheetTextOptions options;
    options.bList = bList;
    options.bSelective = nMode == 1;
    options.bSheetType1 = nSheetTypeChoice != 0;
    options.selection = selection;
    options.template1 = template1;
    options.template2 = template2;
    options.outputPath = outputPath;
    CSheetTextRun run(host, options);
    return run.Run();
}
