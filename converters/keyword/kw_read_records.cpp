// Reading a keyword file's records into the run's name table.
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_strings.h"

#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>

namespace {

// An empty keyword matches nothing, otherwise an empty first token would be taken for a record
// kind.
bool IsKeyword(const CString& token, const CString& keyword) {
    // Folding keeps a text's length: texts of two lengths never match.
    return !keyword.IsEmpty() && token.GetLength() == keyword.GetLength() &&
           WdCompareNoCase(token, keyword) == 0;
}

} // namespace

// Turns each line into one table entry, or two for an exchange. The first bad line ends the
// reading with 1 and leaves the earlier records in m_table, so the caller must not apply the table
// after a failure.
int CKwImportRun::ReadKeywordRecords(const CString& path, const CString& section) {
    // The order is fixed: the index plus one becomes the record kind, so exchange is 1, swap 2,
    // rename 3 and assign 4, and the WD_KW_ constants have to agree.
    const CString keywords[] = {LoadText(WD_IDS_KW_EXCHANGE), LoadText(WD_IDS_KW_SWAP),
                                LoadText(WD_IDS_KW_RENAME), LoadText(WD_IDS_KW_ASSIGN)};
    const CString header = LoadText(WD_IDS_KW_HEADER);
    const CString end = LoadText(WD_IDS_KW_END);

    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), &std::fclose);
    if (file == nullptr) {
        Error(WD_IDS_KW_OPEN, {path});
        return 1;
    }
    m_reader.Reset();
    m_reader.SetCommentChar(';');
    m_table.Clear();
    // Room for the file's records, so that a large file does not move the table step by step as
    // it grows.
    struct stat info {};
    // Only a matter of speed: if the size cannot be had, the table is left to grow as records are
    // added.
    if (::fstat(::fileno(file.get()), &info) == 0 && info.st_size > 0)
        m_table.Reserve(static_cast<size_t>(info.st_size));

    CString token;
    // Leaves before the test for missing records at the end, so an absent section is no error,
    // while one that is present but holds no record is.
    if (!section.IsEmpty() && !m_reader.SeekLine(file.get(), section, false))
        return 0;

    bool bAnyRecord = false;
    int nCounter = 10;
    try {
        while (!m_bCancel) {
            Step(nCounter);
            if (m_bCancel)
                break;
            m_reader.ReadLine(file.get());
            if (m_reader.GetLine().IsEmpty())
                break;
            const CString& line = m_reader.GetLine();
            CString first;
            if (!m_reader.NextToken(first))
                continue;
            // The end word counts only when a section is read. In a whole-file read it is treated
            // like any other first token.
            if (!section.IsEmpty() && first == end)
                break;
            int nKind = 0;
            for (int i = 0; i < 4 && nKind == 0; ++i) {
                if (IsKeyword(first, keywords[i]))
                    nKind = i + 1;
            }
            CString name;
            if (nKind != 0) {
                if (!m_reader.NextToken(name)) {
                    Error(WD_IDS_KW_MISSING_NAME, {m_reader.LineNumberText(), line});
                    return 1;
                }
            } else if (IsKeyword(first, header)) {
                // A header line ahead of the records passes silently. A later one is skipped too,
                // but its warning makes KwImportDesign return 1.
                if (bAnyRecord)
                    Warning(WD_IDS_KW_LATE_HEADER, {header, m_reader.LineNumberText()});
                continue;
            } else {
                // A line without a keyword is a rename whose first token is already the name: "A
                // B" gives the name A and the value B.
                nKind = WD_KW_RENAME;
                name = first;
            }
            // The table holds a name in a length byte of its own.
            if (name.GetLength() > kKwNameLimit) {
                Error(WD_IDS_KW_MISSING_NAME, {m_reader.LineNumberText(), line});
                return 1;
            }
            // This hash belongs to name and must be passed to Add with it; the reversed entry of
            // an exchange uses nNewHash, taken from newName.
            const uint32_t nHash = m_table.Prefetch(name.View());
            CString value;
            // The result is not tested here, since both branches below reject an empty value with
            // a message of their own.
            m_reader.NextToken(value);
            if (CKwReader::IsOpenQuoted(value)) {
                Error(WD_IDS_KW_OPEN_QUOTE, {m_reader.LineNumberText(), value});
                return 1;
            }
            CString newName;
            uint32_t nNewHash = 0;
            CString second;
            if (nKind == WD_KW_EXCHANGE || nKind == WD_KW_RENAME) {
                if (value.IsEmpty() || value.GetLength() > kKwNameLimit) {
                    Error(WD_IDS_KW_MISSING_NAME, {m_reader.LineNumberText(), line});
                    return 1;
                }
                // Both names must have the suffix or both lack it.
                if (HasNameSuffix(name) != HasNameSuffix(value)) {
                    Error(WD_IDS_KW_SUFFIX_MISMATCH, {m_reader.LineNumberText(), line});
                    return 1;
                }
                newName = value;
                if (nKind == WD_KW_EXCHANGE)
                    nNewHash = m_table.Prefetch(newName.View());
            } else {
                m_reader.NextToken(second);
                if (CKwReader::IsOpenQuoted(second)) {
                    Error(WD_IDS_KW_OPEN_QUOTE, {m_reader.LineNumberText(), second});
                    return 1;
                }
                // Both values, both quoted or both not, and one length byte for the pair.
                if (value.IsEmpty() || second.IsEmpty() ||
                    CKwReader::IsQuoted(value) != CKwReader::IsQuoted(second) ||
                    value.GetLength() + 1 + second.GetLength() > kKwPairLimit) {
                    Error(WD_IDS_KW_BAD_PAIR, {m_reader.LineNumberText(), line});
                    return 1;
                }
            }
            CString extra;
            CString more;
            while (m_reader.NextToken(more))
                extra += " " + more;
            // Surplus tokens cost a warning only, and the record is still added without them.
            if (!extra.IsEmpty())
                Warning(WD_IDS_KW_EXTRA_TOKENS, {m_reader.LineNumberText(), extra});
            bAnyRecord = true;
            // A rename or exchange has a non-empty newName by now, so an empty one marks a swap or
            // assign record, whose first value belongs to the pair.
            const CString pairFirst = newName.IsEmpty() ? value : CString();
            UINT nFailure = m_table.Add(name, newName, pairFirst, second, nKind, nHash);
            // An exchange of A and B is stored as A to B and B to A, so that either name finds its
            // entry. The second is tried only if the first was accepted.
            if (nFailure == 0 && nKind == WD_KW_EXCHANGE)
                nFailure = m_table.Add(newName, name, CString(), CString(), WD_KW_EXCHANGE, nNewHash);
            if (nFailure != 0) {
                // The message names the table's current entry if there is one, otherwise the name
                // from this line.
                Error(nFailure,
                      {m_table.GetCurrent() != 0 ? m_table.Name(m_table.Entry(m_table.GetCurrent())) : name,
                       m_reader.LineNumberText()});
                return 1;
            }
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory while records are added ends like any other read error, with a
        // message and 1.
        Error(WD_IDS_KW_TABLE_FULL, {});
        return 1;
    }
    // Header lines do not count as records, so a file with nothing else fails here. A cancel
    // before the first record is not reported as an empty file.
    if (!bAnyRecord && !m_bCancel) {
        Error(WD_IDS_KW_NO_RECORDS, {path});
        return 1;
    }
    return 0;
}
