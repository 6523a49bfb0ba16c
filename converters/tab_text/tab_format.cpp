/*
 * Turns model objects into the lines of a tab-separated property table and splits such a table's
 * text back into fields. CTabColumnReader finds where an object's value of a column comes from (a
 * user property first, then the built-in row of its kind, then for a pin its signal), and either
 * fills a value array or appends texts straight to an output string. CTabPagePinIds puts signal
 * and number columns in front of a table's own, so one read gives both a pin's identification and
 * its values. In the other direction CTabTextSplitter measures the whole text once in its
 * constructor, then Next hands out one line at a time and falls back on SplitTabFieldsInPlace for
 * lines with quotes or leading blanks. Column indexes, cached rows and prepared objects hold until
 * the next SetColumns, after which Prepare has to run again before a value is appended.
 */
#include "converters/tab_text/tab_format.h"

#include "connect/instance_item.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_desc.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <map>

CString FormatInstanceKey(int32_t nNumber) {
    CString key;
    // The cast gives a negative number its two's complement digits: 255 becomes K000000FF and -1
    // becomes KFFFFFFFF.
    key.Format("K%08X", static_cast<uint32_t>(nNumber));
    return key;
}

namespace {

// "%d:%s:%s" into the text, built without a format pass: every pin of a table is identified by it.
void AssignPinId(std::string& id, int nNumber, const CString& signal, const CString& pinNumber) {
    // Sixteen bytes hold the longest int, "-2147483648" with its 11 characters, so to_chars cannot
    // run out of room.
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, nNumber).ptr;
    // Number 12, signal CLK and pin number 3 give "12:CLK:3". Both texts stop at a NUL, as Matches
    // and AppendId cut them too; the three must agree or a written identification would not match
    // its pin.
    id.assign(number, end)
        .append(1, ':')
        .append(TabFieldText(signal.View()))
        .append(1, ':')
        .append(TabFieldText(pinNumber.View()));
}

} // namespace

CString FormatPinId(int nNumber, const CString& signal, const CString& pinNumber) {
    std::string id;
    AssignPinId(id, nNumber, signal, pinNumber);
    return CString(std::move(id));
}

namespace {

CString PinIdWithNumber(CModelObject* pPin, int nNumber) {
    // Every pin row asks: the texts are found once.
    static const CString& s_signal = TabText(WD_TAB_PIN_SIGNAL);
    static const CString& s_number = TabText(WD_TAB_PIN_NUMBER);
    CStatus status;
    return FormatPinId(nNumber, pPin->GetPropertyText(s_signal, status),
                       pPin->GetPropertyText(s_number, status));
}

// An object of neither class, or a null one, counts as 0, since a failed dynamic_cast gives null.
int NumberOf(CModelObject* pObject) {
    if (auto* pPin = dynamic_cast<CPin*>(pObject))
        return pPin->GetNumber();
    if (auto* pItem = dynamic_cast<CChildItem*>(pObject))
        return pItem->GetNumber();
    return 0;
}

} // namespace

// The signal and pin number texts come from the mirror itself, the number from its owner; a mirror
// for which no owner is given falls back on its own number.
CString MirrorPinId(CModelObject* pMirror) {
    CStatus status;
    CModelObject* pOwner = nullptr;
    if (auto* pChild = dynamic_cast<CMirrorChild*>(pMirror))
        pOwner = pChild->GetOwnerUnlessKind79(status);
    return PinIdWithNumber(pMirror, NumberOf(pOwner != nullptr ? pOwner : pMirror));
}

CTabPagePinIds::CTabPagePinIds() {
    // Even with no table columns the reader needs its two identification columns, since Get and
    // Matches index values 0 and 1 without a check.
    SetColumns({});
}

namespace {

// Whether the text starts with the part, which is then taken off it; byte by byte, since the
// parts of a pin's identification are a few letters.
bool TakePart(std::string_view& text, std::string_view part) {
    // On a mismatch the text stays whole; an empty part matches and takes nothing, so a pin
    // without a signal name still matches "12::3".
    if (text.size() < part.size())
        return false;
    for (size_t i = 0; i < part.size(); ++i) {
        if (text[i] != part[i])
            return false;
    }
    text.remove_prefix(part.size());
    return true;
}

} // namespace

// The parts are compared in place rather than by splitting the id at colons, so a colon within a
// signal name does no harm. For pin 1 the id "12:CLK:3" loses its "1" and then fails, as "2" is
// not the colon; the last test turns away an id with more text behind.
bool CTabPagePinIds::Matches(CPin* pPin, CModelObject* pSignal, std::string_view id) {
    const std::vector<CTabColumnReader::CValue>& values = m_reader.ReadPin(pPin, pSignal);
    char buffer[16];
    const std::string_view number(buffer,
                                  std::to_chars(buffer, buffer + sizeof buffer, pPin->GetNumber()).ptr);
    // "%d:%s:%s"
    std::string_view rest = id;
    return TakePart(rest, number) && TakePart(rest, ":") &&
           TakePart(rest, TabFieldText(values[0].text.View())) && TakePart(rest, ":") &&
           TakePart(rest, TabFieldText(values[1].text.View())) && rest.empty();
}

void CTabPagePinIds::SetColumns(const std::vector<CString>& columns) {
    // The two identification columns hold indexes 0 and 1, so a table's column i is the reader's i
    // + 2. AppendValue, GetValues and TakesSignalTexts rely on that shift.
    std::vector<CString> read{TabText(WD_TAB_PIN_SIGNAL), TabText(WD_TAB_PIN_NUMBER)};
    read.insert(read.end(), columns.begin(), columns.end());
    m_reader.SetColumns(std::move(read));
}

std::string_view CTabPagePinIds::Get(CPin* pPin) {
    CStatus status;
    return Get(pPin, pPin->GetSignal(status));
}

void CTabPagePinIds::AppendId(CPin* pPin, CModelObject* pSignal, std::string& text) {
    // The signal is passed as known, so a null one means the pin has none and no later AppendValue
    // asks the pin for it.
    m_reader.Prepare(pPin, true, pSignal);
    // AssignPinId's "%d:%s:%s", each text up to a NUL.
    char number[16];
    // One byte is held back from to_chars for the colon written right after the number.
    char* pEnd = std::to_chars(number, number + sizeof number - 1, pPin->GetNumber()).ptr;
    *pEnd++ = ':';
    // As a view: a pointer pair would go through the general replace.
    text.append(std::string_view(number, pEnd));
    // Most pins read both through their rows, with the signal at hand.
    const bool bByRows = pPin->ReadsNameAndNumberByRows();
    // Index 0 is the signal name and 1 the pin number, the order SetColumns gives them. By rows,
    // the pin appends them itself; otherwise they take the reader's general way.
    for (size_t i = 0; i < 2; ++i) {
        const size_t nStart = text.size();
        if (!bByRows)
            m_reader.AppendValue(i, text);
        else if (i == 0)
            pPin->AppendPinName(text, pSignal);
        else
            pPin->AppendNumberText(text, pSignal);
        const std::string_view part = std::string_view(text).substr(nStart);
        // The value is already in the text, so its part is cut at a NUL afterwards; the length is
        // taken before resize, while the view still describes the text.
        if (const size_t nText = TabFieldText(part).size(); nText != part.size())
            text.resize(nStart + nText);
        if (i == 0)
            text.push_back(':');
    }
}

bool CTabPagePinIds::TakesSignalTexts(CPin* pPin) {
    return pPin->ReadsNameAndNumberByRows() && !m_reader.HasRowFrom(pPin, 2);
}

std::string_view CTabPagePinIds::Get(CPin* pPin, CModelObject* pSignal) {
    const std::vector<CTabColumnReader::CValue>& values = m_reader.ReadPin(pPin, pSignal);
    // The result is a view of m_id, which the next Get overwrites: a caller that needs two
    // identifications at once has to copy the first.
    AssignPinId(m_id, pPin->GetNumber(), values[0].text, values[1].text);
    return m_id;
}

void CTabColumnReader::SetColumns(std::vector<CString> columns) {
    m_columns = std::move(columns);
    // The keys are views into the strings of m_columns, so the map is rebuilt whenever the columns
    // are replaced, and m_columns must not change in between.
    m_first.clear();
    m_sameName.assign(m_columns.size(), SIZE_MAX);
    // Back to front, so that each name's chain runs in column order.
    for (size_t i = m_columns.size(); i-- > 0;) {
        // For columns A, B, A the loop first notes A at 2 and B at 1; at 0 it finds A again, links
        // 0 to 2 and makes 0 the first. The chain of A is then 0, 2, SIZE_MAX.
        auto [found, bNew] = m_first.try_emplace(std::string_view(m_columns[i].GetString()), i);
        if (!bNew) {
            m_sameName[i] = found->second;
            found->second = i;
        }
    }
    // Cached rows are stored by column index and mean nothing for other columns. A 0 in
    // m_rowsByKind stands for a kind not yet looked up.
    m_rows.clear();
    m_rowsByKind.fill(0);
    m_values.assign(m_columns.size(), CValue());
    m_userRead.assign(m_columns.size(), 0);
    // Marks and counter both start at 0, and ReadPlain raises the counter before it reads user
    // properties, so an untouched mark does not pass for the current read.
    m_nRead = 0;
}

inline const CTabColumnReader::CKindRows& CTabColumnReader::RowsOf(const CModelObject* pObject) {
    const int nKind = pObject->Kind();
    // The table holds places counted from 1, hence the subtraction; kinds outside it, or without a
    // place, go through AddRows.
    if (nKind >= 0 && static_cast<size_t>(nKind) < m_rowsByKind.size() &&
        m_rowsByKind[static_cast<size_t>(nKind)] != 0)
        return m_rows[m_rowsByKind[static_cast<size_t>(nKind)] - 1];
    return AddRows(pObject, nKind);
}

// The first object of a kind answers for all later ones, so FindBuiltinProperty has to depend on
// the kind alone.
const CTabColumnReader::CKindRows& CTabColumnReader::AddRows(const CModelObject* pObject, int nKind) {
    const bool bIndexed = nKind >= 0 && static_cast<size_t>(nKind) < m_rowsByKind.size();
    for (const CKindRows& rows : m_rows) {
        if (rows.nKind == nKind)
            return rows;
    }
    // Growing m_rows moves its elements, so a CKindRows reference does not outlast the next new
    // kind. The row array inside each keeps its address when moved, which is why PrepareObject
    // holds a pointer to that array instead.
    CKindRows& rows = m_rows.emplace_back();
    rows.nKind = nKind;
    rows.rows.reserve(m_columns.size());
    for (const CString& column : m_columns) {
        CStatus status;
        // A null is stored too, so that rows and columns share their indexes. With rows for
        // columns 0 and 2 of four, nRowEnd ends at 3.
        rows.rows.push_back(pObject->FindBuiltinProperty(column, status));
        if (rows.rows.back() != nullptr)
            rows.nRowEnd = rows.rows.size();
    }
    // A place has to fit in a byte: from the 256th kind on none is noted, and the loop above finds
    // such kinds on each call.
    if (bIndexed && m_rows.size() <= UINT8_MAX)
        m_rowsByKind[static_cast<size_t>(nKind)] = static_cast<uint8_t>(m_rows.size());
    return rows;
}

bool CTabColumnReader::HasRowFrom(const CModelObject* pObject, size_t nFirst) {
    // A kind with rows for just the first two columns has nRowEnd 2 at most, so asking from column
    // 2 gives false.
    return RowsOf(pObject).nRowEnd > nFirst;
}

bool CTabColumnReader::ReadPlain(CModelObject* pObject, bool bMissing, CPin* pPinOfSignal,
                                 CModelObject* pSignal) {
    // As GetPropertyText: the first user property of the name, else the kind's built-in row.
    CAttribute* pChain = pObject->TakesUserProperties() ? pObject->GetUserPropertyChain() : nullptr;
    const std::vector<const CPropertyDesc*>& rows = RowsOf(pObject).rows;
    if (pChain != nullptr) {
        // Raising the counter makes all marks of earlier reads stale without clearing them. When
        // it wraps to 0 the marks are cleared once, or one from a read long ago could equal a new
        // count.
        if (++m_nRead == 0) {
            m_userRead.assign(m_columns.size(), 0);
            m_nRead = 1;
        }
        // User properties have to be read before the rows: the loop below passes over the columns
        // they marked, which is how they win over a built-in row.
        ReadUserProperties(pChain, bMissing);
    }
    // Through locals: a getter's calls could change the members as far as the compiler knows.
    const size_t nColumns = m_columns.size();
    CValue* const pValues = m_values.data();
    const CPropertyDesc* const* const pRows = rows.data();
    const uint32_t* const pUserRead = pChain != nullptr ? m_userRead.data() : nullptr;
    const uint32_t nRead = m_nRead;
    bool bStillMissing = false;
    for (size_t i = 0; i < nColumns; ++i) {
        CValue& value = pValues[i];
        if ((pUserRead == nullptr || pUserRead[i] != nRead) &&
            (!bMissing || value.status.GetCode() == WD_E_NOT_FOUND)) {
            // What is still missing stays missing, with no text (a pin's signal mostly has none
            // of a table's columns).
            if (const CPropertyDesc* pRow = pRows[i]) {
                // The value still holds the previous read's status, so it is cleared before the
                // getter may set a new one.
                value.status.Clear();
                value.text = pPinOfSignal != nullptr
                                 ? GetPinRowText(*pRow, pPinOfSignal, pSignal, value.status)
                                 : pRow->GetAsText(pObject, value.status);
            } else {
                // Without this the text of the object read before would stay in the column.
                value.text.Empty();
                value.status = WD_E_NOT_FOUND;
            }
        }
        // Checked after the value is read, since a row's getter can itself answer not found; the
        // pin then asks its signal for that column as well.
        bStillMissing = bStillMissing || value.status.GetCode() == WD_E_NOT_FOUND;
    }
    return bStillMissing;
}

void CTabColumnReader::ReadUserProperties(CAttribute* pChain, bool bMissing) {
    for (CAttribute* pAttribute = pChain; pAttribute != nullptr; pAttribute = pAttribute->GetNext()) {
        const auto found = m_first.find(pAttribute->GetNameText().View());
        if (found == m_first.end())
            continue;
        // One user property fills all columns of its name, along the chain SetColumns built.
        for (size_t i = found->second; i != SIZE_MAX; i = m_sameName[i]) {
            // A column marked in this read already has its first property, so later ones of the
            // same name are ignored. In a read for missing values, a column that has a value is
            // left alone and unmarked.
            if (m_userRead[i] == m_nRead || !Wanted(i, bMissing))
                continue;
            m_userRead[i] = m_nRead;
            CValue& value = m_values[i];
            value.status.Clear();
            value.text = pAttribute->GetValue(value.status);
        }
    }
}

void CTabColumnReader::ReadInto(CModelObject* pObject, bool bMissing, bool bSignalKnown,
                                CModelObject* pSignal) {
    switch (pObject->GetPropertyRule()) {
    case CModelObject::kPlainPropertyRule:
        ReadPlain(pObject, bMissing);
        break;
    case CModelObject::kSignalPropertyRule: {
        // The cast is unchecked: an object that answers the signal rule has to be a CPin.
        auto* pPin = static_cast<CPin*>(pObject);
        const bool bAnyMissing = ReadPlain(pObject, bMissing, bSignalKnown ? pPin : nullptr, pSignal);
        // The signal is looked up just when a column is still missing, so a pin that has all its
        // values costs no GetSignal call.
        if (bAnyMissing && !bSignalKnown) {
            CStatus status;
            pSignal = pPin->GetSignal(status);
        }
        // A signal mostly reads its properties plainly.
        if (bAnyMissing && pSignal != nullptr) {
            // The signal is read for missing values alone, so what the pin itself gave stays.
            if (pSignal->GetPropertyRule() == CModelObject::kPlainPropertyRule)
                ReadPlain(pSignal, true);
            else
                ReadInto(pSignal, true);
        }
        break;
    }
    case CModelObject::kOwnPropertyRule:
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (Wanted(i, bMissing))
                m_values[i].text = pObject->GetPropertyText(m_columns[i], m_values[i].status);
        }
        break;
    }
}

const std::vector<CTabColumnReader::CValue>& CTabColumnReader::Read(CModelObject* pObject) {
    // Returns the member array itself, so the next read of any object overwrites what the caller
    // sees.
    ReadInto(pObject, false);
    return m_values;
}

const std::vector<CTabColumnReader::CValue>& CTabColumnReader::ReadPin(CPin* pPin, CModelObject* pSignal) {
    ReadInto(pPin, false, true, pSignal);
    return m_values;
}

inline void CTabColumnReader::PrepareObject(CModelObject* pObject, CPrepared& prepared) {
    // As ReadPlain finds a value: the first user property of the column's name, else the row.
    prepared.pObject = pObject;
    // The pointer stays good while rows of further kinds are added, but not past SetColumns, which
    // drops the arrays.
    prepared.pRows = RowsOf(pObject).rows.data();
    CAttribute* const pChain = pObject->TakesUserProperties() ? pObject->GetUserPropertyChain() : nullptr;
    // When this is false the attribute list still holds an earlier object's pointers, so Lacks and
    // AppendFrom test the flag before they index it.
    prepared.bAttributes = pChain != nullptr;
    if (pChain != nullptr)
        PrepareAttributes(pChain, prepared);
}

void CTabColumnReader::PrepareAttributes(CAttribute* pChain, CPrepared& prepared) {
    prepared.attributes.assign(m_columns.size(), nullptr);
    for (CAttribute* pAttribute = pChain; pAttribute != nullptr; pAttribute = pAttribute->GetNext()) {
        const auto found = m_first.find(pAttribute->GetNameText().View());
        if (found == m_first.end())
            continue;
        for (size_t i = found->second; i != SIZE_MAX; i = m_sameName[i]) {
            // The first property of a name is kept, as in ReadUserProperties; both ways of reading
            // have to agree on duplicates.
            if (prepared.attributes[i] == nullptr)
                prepared.attributes[i] = pAttribute;
        }
    }
}

bool CTabColumnReader::AppendFrom(const CPrepared& prepared, size_t i, std::string& text) {
    if (prepared.bAttributes && prepared.attributes[i] != nullptr) {
        // GetValue's text: none for an attribute without a value.
        if (const CString* pValue = prepared.attributes[i]->GetValueAtom())
            text.append(pValue->View());
        // A user property without a value still counts as found: the column stays empty and
        // neither the row nor a signal is asked.
        return true;
    }
    const CPropertyDesc* pRow = prepared.pRows[i];
    if (pRow == nullptr)
        return false;
    CStatus status;
    pRow->AppendAsText(prepared.pObject, text, status);
    // The row may have appended text and yet answer not found. That text is left in place, and
    // AppendOtherValue decides whether a signal's value replaces it.
    return status.GetCode() != WD_E_NOT_FOUND;
}

void CTabColumnReader::Prepare(CModelObject* pObject, bool bSignalKnown, CModelObject* pSignal) {
    m_nPreparedRule = pObject->GetPropertyRule();
    m_bPreparedOwnRule = m_nPreparedRule == CModelObject::kOwnPropertyRule;
    m_bPreparedPin = m_nPreparedRule == CModelObject::kSignalPropertyRule;
    m_pPreparedSignal = pSignal;
    m_bSignalKnown = bSignalKnown;
    // Both flags are reset for each object, since AppendValue would otherwise take values from the
    // signal of the pin prepared before.
    m_bSignalPrepared = false;
    m_bPlainSignalPrepared = false;
    // An object with its own rule gets no rows, and those of an earlier object stay in m_prepared;
    // AppendValue therefore tests the rule before it calls Lacks.
    if (m_nPreparedRule != CModelObject::kOwnPropertyRule)
        PrepareObject(pObject, m_prepared);
    else
        m_prepared.pObject = pObject;
}

void CTabColumnReader::AppendOtherValue(size_t i, size_t nStart, std::string& text) {
    CStatus status;
    if (m_bPreparedOwnRule) {
        text.append(m_prepared.pObject->GetPropertyText(m_columns[i], status).View());
        return;
    }
    // An object without a row or a user property of the column has no value; a pin asks its
    // signal for it.
    if (!m_bPreparedPin)
        return;
    // A pin asks its signal for what it has not (CPin::GetPropertyText).
    if (!m_bSignalKnown) {
        // A null answer is remembered too, so a pin without a signal is asked once and not for
        // each column.
        m_pPreparedSignal = static_cast<CPin*>(m_prepared.pObject)->GetSignal(status);
        m_bSignalKnown = true;
    }
    if (m_pPreparedSignal == nullptr)
        return;
    // Reached just when there is a signal. If the text was "ab" and the pin's row added "x" with
    // not found, it is cut back to "ab" before the signal's value follows; without a signal the
    // "x" stays.
    text.resize(nStart);
    // Prepared at the first column the signal is needed for. From then on AppendValue reads a
    // plain signal's columns itself when the pin lacks them.
    if (!m_bSignalPrepared) {
        m_nSignalRule = m_pPreparedSignal->GetPropertyRule();
        m_bPlainSignalPrepared = m_nSignalRule == CModelObject::kPlainPropertyRule;
        if (m_bPlainSignalPrepared)
            PrepareObject(m_pPreparedSignal, m_preparedSignal);
        m_bSignalPrepared = true;
    }
    if (m_nSignalRule != CModelObject::kPlainPropertyRule)
        text.append(m_pPreparedSignal->GetPropertyText(m_columns[i], status).View());
    else if (!Lacks(m_preparedSignal, i))
        AppendFrom(m_preparedSignal, i, text);
}

namespace {

// The objects of a tree walk; a node that gives no object does not end it.
template <class Enumerator>
std::vector<CModelObject*> WalkObjects(Enumerator& walk) {
    std::vector<CModelObject*> objects;
    for (;;) {
        CModelObject* pObject = walk.Next();
        if (pObject != nullptr)
            objects.push_back(pObject);
        else if (walk.IsFinished())
            break;
    }
    return objects;
}

} // namespace

std::vector<CTabEntry> CollectTabEntries(CDesignTreeDoc& tree, int nMode) {
    std::vector<CTabEntry> entries;
    if (tree.GetNodeCount() == 0)
        return entries;
    CUniqueItemEnumerator lists(&tree, nMode);
    for (CModelObject* pObject : WalkObjects(lists)) {
        auto* pList = dynamic_cast<CNamedList*>(pObject);
        if (pList == nullptr)
            continue;
        CStatus status;
        const CString listName = pList->GetName(status);
        CListEntryIter iter(pList);
        while (CModelObject* pEntry = iter.Next(status)) {
            const CString name = pEntry->GetName(status);
            // An entry CLK in list BUS gets the key "BUS/CLK" and the old key "CLK". The entry is
            // held as a bare pointer, so the result must not outlive the objects it names.
            entries.push_back({listName + "/" + name, name, pEntry});
        }
    }
    return entries;
}

std::vector<CModelObject*> CollectTabItems(CDesignTreeDoc& tree, int nMode) {
    if (tree.GetNodeCount() == 0)
        return {};
    CDesignItemEnumerator items(&tree, nMode);
    return WalkObjects(items);
}

CTableElement* AsTabTableElement(CModelObject* pObject) {
    if (pObject == nullptr)
        return nullptr;
    if (CElementItem* pItem = pObject->AsElementItem())
        return pItem;
    return dynamic_cast<CTableElement*>(pObject);
}

CString TabChildName(CModelObject* pChild) {
    CStatus status;
    if (auto* pSignal = dynamic_cast<CSignalItem*>(pChild))
        return pSignal->GetDisplayName(status);
    return pChild->GetName(status);
}

void SplitTabFieldsInPlace(char* pLine, size_t nLength, std::vector<std::string_view>& fields,
                           size_t nLimit) {
    size_t i = 0;
    const size_t n = nLength;
    bool bFirst = true;
    // The first pass runs even for an empty line, which gives one empty field. A TAB at the end
    // opens another field: "a", TAB gives "a" and "".
    while (i < n || bFirst) {
        if (!bFirst) {
            // Past the TAB that ended the previous field.
            ++i;
        }
        bFirst = false;
        // Blanks are skipped before a field alone; those at the end of an unquoted field stay part
        // of it.
        while (i < n && pLine[i] == ' ')
            ++i;
        std::string_view field;
        if (i < n && pLine[i] == '"') {
            // Unquoted over its own bytes: the text never runs ahead of what is read.
            const size_t nStart = ++i;
            // For "a""b" with its outer quotes, a is written at 1, one quote at 2 and b at 3,
            // which gives the three characters a"b. The write position stays at or behind the read
            // position.
            size_t nOut = nStart;
            // Without a closing quote the field runs to the end of the line, TABs included.
            while (i < n) {
                if (pLine[i] == '"') {
                    if (i + 1 < n && pLine[i + 1] == '"') {
                        pLine[nOut++] = '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                pLine[nOut++] = pLine[i++];
            }
            // Whatever stands between the closing quote and the next TAB is dropped, not just
            // blanks.
            while (i < n && pLine[i] != '\t')
                ++i;
            // The limit shortens the view and not the scan, so a field cut short does not shift
            // the ones after it.
            field = std::string_view(pLine + nStart, std::min(nOut - nStart, nLimit));
        } else {
            // Fields are short: a plain scan costs less than a call.
            size_t nEnd = i;
            while (nEnd < n && pLine[nEnd] != '\t')
                ++nEnd;
            field = std::string_view(pLine + i, std::min(nEnd - i, nLimit));
            i = nEnd;
        }
        fields.push_back(field);
        if (i >= n)
            break;
    }
}

std::vector<std::string> SplitTabFields(std::string_view line, size_t nLimit) {
    // A copy is needed because unquoting writes into the line; the views are turned into strings
    // before the buffer goes.
    std::string buffer(line);
    std::vector<std::string_view> views;
    SplitTabFieldsInPlace(buffer.data(), buffer.size(), views, nLimit);
    return {views.begin(), views.end()};
}

namespace {

// Sixteen bytes at a time where the machine can: a plain loop over bytes is not vectorized at
// the build's optimization level.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));
typedef signed char Marks16 __attribute__((vector_size(16)));
constexpr size_t kBytes16 = sizeof(Bytes16);

// The sixteen bytes of the text at p, zeros past its end.
Bytes16 LoadBytes16(const char* p, size_t nLeft) {
    // The zero filling matches none of the bytes searched for, so a short last block gives no
    // marks beyond the text.
    Bytes16 bytes{};
    if (nLeft >= kBytes16)
        std::memcpy(&bytes, p, kBytes16);
    else
        std::memcpy(&bytes, p, nLeft);
    return bytes;
}

// The marked bytes (all ones) as the top bits of two words, the text's first byte lowest.
void MarkedBits(Marks16 marks, uint64_t (&bits)[2]) {
    std::memcpy(bits, &marks, sizeof bits);
    for (uint64_t& word : bits) {
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        // One bit per byte is left, so clearing the lowest set bit removes exactly one mark. A
        // mark on byte 3 is bit 31, and 31 / 8 gives the 3 back.
        word &= 0x8080808080808080ull;
    }
}

// The fields of a line with a quote or a field that starts with a blank, split by the rule and
// written from pField on; the end of those written.
CTabFieldSpan* SplitLineFields(char* pLine, size_t nLength, CTabFieldSpan* pField) {
    std::vector<std::string_view> fields;
    // Fields start again at the caller's pField, over any spans noted before. Offsets fit 16 bits
    // because the constructor has ruled out lines over kTabLineLimit.
    SplitTabFieldsInPlace(pLine, nLength, fields);
    for (std::string_view field : fields)
        *pField++ = {static_cast<uint16_t>(field.data() - pLine), static_cast<uint16_t>(field.size())};
    return pField;
}

// The length of a line that ends before the byte at nEnd: a CR before its line feed is dropped.
size_t LineLength(const char* pText, size_t nStart, size_t nEnd) {
    // A single CR is dropped: "ab", CR, CR, LF has length 3. The length test keeps an empty line
    // from looking at the byte before its start.
    const size_t nLength = nEnd - nStart;
    return nLength > 0 && pText[nEnd - 1] == '\r' ? nLength - 1 : nLength;
}

} // namespace

CTabTextSplitter::CTabTextSplitter(char* pText, size_t nSize) : m_pText(pText), m_nSize(nSize) {
    m_bUnended = nSize > 0 && pText[nSize - 1] != '\n';
    Marks16 quotes{};
    Marks16 blankStarts{};
    // Only a line that spans more sixteen-byte blocks without a line feed than a line may can be
    // too long: the line before the first line feed of such a block is measured.
    constexpr size_t kLongSpan = static_cast<size_t>(kTabLineLimit) - 2 * kBytes16;
    size_t nLastFeedBlock = 0;
    for (size_t i = 0; i < nSize; i += kBytes16) {
        const Bytes16 bytes = LoadBytes16(pText + i, nSize - i);
        // The same block one byte further on: it pairs each TAB or line feed with the byte after
        // it, even across a block boundary.
        const Bytes16 next = LoadBytes16(pText + i + 1, nSize - i - 1);
        const Marks16 feeds = bytes == '\n';
        quotes |= bytes == '"';
        blankStarts |= ((bytes == '\t') | feeds) & (next == ' ');
        uint64_t bits[2];
        MarkedBits(feeds, bits);
        if ((bits[0] | bits[1]) == 0)
            continue;
        if (i - nLastFeedBlock > kLongSpan) {
            // The first feed of the block ends the long line; further feeds in the same block
            // enclose lines of under 16 bytes. A feed at byte 2 of the second word lies at i + 10.
            const size_t nEnd = i + static_cast<size_t>(bits[0] != 0 ? std::countr_zero(bits[0]) / 8
                                                                     : 8 + std::countr_zero(bits[1]) / 8);
            if (FindLongLine(nEnd))
                return;
        }
        nLastFeedBlock = i;
    }
    // A last line without a feed ends in no feed block, so the loop has not measured it.
    if (m_bUnended && nSize - nLastFeedBlock > kLongSpan && FindLongLine(nSize))
        return;
    for (size_t k = 0; k < kBytes16; ++k) {
        m_bQuotes = m_bQuotes || quotes[k] != 0;
        m_bBlankStarts = m_bBlankStarts || blankStarts[k] != 0;
    }
    // The first field of the text follows neither a TAB nor a line feed, so the loop cannot notice
    // its blank.
    m_bBlankStarts = m_bBlankStarts || (nSize > 0 && pText[0] == ' ');
    m_bGeneral = nSize > 0 && pText[0] == ' ';
}

bool CTabTextSplitter::FindLongLine(size_t nEnd) {
    const char* const pFeed = static_cast<const char*>(memrchr(m_pText, '\n', nEnd));
    const size_t nStart = pFeed != nullptr ? static_cast<size_t>(pFeed - m_pText) + 1 : 0;
    if (LineLength(m_pText, nStart, nEnd) <= static_cast<size_t>(kTabLineLimit))
        return false;
    // Lines are numbered from 1: the feeds before the line's start, plus one. As the constructor
    // goes forward and stops at the first hit, this is the first long line.
    m_nLongLine = static_cast<int>(std::count(m_pText, m_pText + nStart, '\n')) + 1;
    return true;
}

bool CTabTextSplitter::Next(CTabTextLine& line) {
    if (m_nLongLine != 0)
        return false;
    // The state in locals while the line is read, kept again when it is whole.
    const char* const pText = m_pText;
    const size_t nSize = m_nSize;
    size_t nBlock = m_nBlock;
    uint64_t word = m_word;
    uint64_t nextWord = m_nextWord;
    size_t nWordStart = m_nWordStart;
    size_t nLineStart = m_nLineStart;
    size_t nFieldStart = m_nLineStart;
    bool bGeneral = m_bGeneral;
    CTabFieldSpan* pField = m_spans;
    for (;;) {
        while (word == 0) {
            if (nextWord != 0) {
                word = nextWord;
                nextWord = 0;
                nWordStart = nBlock + 8;
                continue;
            }
            // Before the first block there is nothing to step on from, so m_bStarted lets block 0
            // be read.
            nBlock = m_bStarted ? nBlock + kBytes16 : 0;
            m_bStarted = true;
            // Greater and not equal: an unended text of 32 bytes has its end mark at byte 32, in a
            // block that starts right at its size.
            if (nBlock > nSize) {
                m_nBlock = nBlock;
                m_word = m_nextWord = 0;
                return false;
            }
            const Bytes16 bytes = LoadBytes16(pText + nBlock, nSize - nBlock);
            Marks16 marks = (bytes == '\t') | (bytes == '\n');
            // Quotes are marked just in texts that have some, so other texts stop at TABs and line
            // ends alone.
            if (m_bQuotes)
                marks |= bytes == '"';
            uint64_t bits[2];
            MarkedBits(marks, bits);
            // The NUL after a last line without its line feed ends it.
            if (m_bUnended && nSize - nBlock < kBytes16)
                bits[(nSize - nBlock) / 8] |= 0x80ull << (8 * ((nSize - nBlock) % 8));
            // Taken after the end mark is set. For 21 bytes without a last feed, block 16 gets its
            // mark on byte 5, which is position 21, the NUL.
            word = bits[0];
            nextWord = bits[1];
            nWordStart = nBlock;
        }
        const size_t i = nWordStart + static_cast<size_t>(std::countr_zero(word) / 8);
        word &= word - 1;
        if (pText[i] == '\t') {
            *pField++ = {static_cast<uint16_t>(nFieldStart - nLineStart),
                         static_cast<uint16_t>(i - nFieldStart)};
            nFieldStart = i + 1;
            // A field with a leading blank sends the whole line through the general split, which
            // skips such blanks; the spans noted here would include them.
            if (m_bBlankStarts)
                bGeneral = bGeneral || (nFieldStart < nSize && pText[nFieldStart] == ' ');
            continue;
        }
        if (pText[i] == '"') {
            // TABs inside quotes have been or will be noted as field ends too. That does no harm,
            // since the general split at the line's end writes all spans anew.
            bGeneral = true;
            continue;
        }
        // The line's end (a line feed, or the NUL after a last line without one).
        const size_t nLength = LineLength(pText, nLineStart, i);
        // Empty lines and comments give no fields but are still counted. A blank before the ';'
        // makes it an ordinary line.
        const bool bFields = nLength > 0 && pText[nLineStart] != ';';
        if (bFields) {
            if (bGeneral) {
                // Unquoting writes within this line alone, which the scan has passed, so marks
                // still waiting in the words stay right for the lines after it.
                pField = SplitLineFields(m_pText + nLineStart, nLength, m_spans);
            } else {
                *pField++ = {static_cast<uint16_t>(nFieldStart - nLineStart),
                             static_cast<uint16_t>(nLineStart + nLength - nFieldStart)};
            }
            m_nSpans = static_cast<size_t>(pField - m_spans);
            line = {nLineStart, 0, m_nNumber, static_cast<uint16_t>(nLength),
                    static_cast<uint16_t>(m_nSpans)};
        }
        ++m_nNumber;
        nLineStart = nFieldStart = i + 1;
        pField = m_spans;
        bGeneral = m_bBlankStarts && nLineStart < nSize && pText[nLineStart] == ' ';
        // The scan state is stored when a line is handed out; after a skipped line the loop simply
        // goes on with its locals.
        if (bFields) {
            m_nBlock = nBlock;
            m_word = word;
            m_nextWord = nextWord;
            m_nWordStart = nWordStart;
            m_nLineStart = nLineStart;
            m_bGeneral = bGeneral;
            return true;
        }
    }
}

std::string QuoteTabField(std::string_view field) {
    std::string quoted;
    AppendTabField(quoted, field);
    return quoted;
}

namespace {

// The field (plain or quoted as bQuote says) from its first byte that needs a look on.
char* WriteQuoted(char* pOut, std::string_view field, bool bQuote) {
    if (!bQuote)
        return std::copy(field.begin(), field.end(), pOut);
    *pOut++ = '"';
    for (char c : field) {
        if (c == '"')
            *pOut++ = '"';
        *pOut++ = c;
    }
    *pOut++ = '"';
    return pOut;
}

bool NeedsQuotes(std::string_view field, bool bTab) {
    // A quote further in needs no quoting, as the reader looks for one just at a field's start: 5"
    // is written as it is, while "5 becomes """5".
    return bTab || (!field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '"'));
}

} // namespace

void AppendTabField(std::string& line, std::string_view field) {
    const size_t nOld = line.size();
    // Grown to the worst case and cut back after writing. The field must not be a view into the
    // line, whose buffer may move here.
    line.resize(nOld + TabFieldRoom(field));
    char* pEnd = WriteQuoted(line.data() + nOld, field,
                             NeedsQuotes(field, field.find('\t') != std::string_view::npos));
    line.resize(static_cast<size_t>(pEnd - line.data()));
}

char* WriteTabFieldText(char* pOut, std::string_view field) {
    // Every byte a field treats apart (NUL, TAB, LF, CR, blank, quote) is at most '"': most
    // fields hold none and are copied as they are scanned, one compare per byte.
    size_t nPlain = 0;
    // The unsigned compare lets bytes from 0x80 up count as plain; as signed chars they would be
    // negative and stop the loop.
    for (; nPlain < field.size() && static_cast<unsigned char>(field[nPlain]) > '"'; ++nPlain)
        pOut[nPlain] = field[nPlain];
    if (nPlain == field.size())
        return pOut + nPlain;
    bool bTab = false;
    size_t n = nPlain;
    for (; n < field.size(); ++n) {
        const char c = field[n];
        // The text ends here, so a TAB, CR or LF behind a NUL has no effect.
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n')
            return nullptr;
        bTab = bTab || c == '\t';
    }
    const std::string_view text = field.substr(0, n);
    // The plain beginning is already at pOut, so just the rest is copied: for "A B" the A is in
    // place and " B" follows.
    if (!NeedsQuotes(text, bTab))
        return std::copy(text.begin() + static_cast<ptrdiff_t>(nPlain), text.end(), pOut + nPlain);
    // Starts over at pOut, because the opening quote shifts the bytes copied so far by one.
    return WriteQuoted(pOut, text, true);
}

bool AppendTabFieldText(std::string& line, std::string_view field) {
    const size_t nOld = line.size();
    line.resize(nOld + TabFieldRoom(field));
    char* pEnd = WriteTabFieldText(line.data() + nOld, field);
    // On failure the line gets its old length back, so a caller can go on with it.
    line.resize(pEnd != nullptr ? static_cast<size_t>(pEnd - line.data()) : nOld);
    return pEnd != nullptr;
}

bool FinishSpecialTabField(std::string& text, size_t nStart) {
    // Copied out first, since quoting makes the field longer and writes over the same bytes: 5
    // with a trailing blank grows from 2 to 4 characters.
    const std::string field = text.substr(nStart);
    text.resize(nStart + TabFieldRoom(field));
    char* pEnd = WriteTabFieldText(text.data() + nStart, field);
    text.resize(pEnd != nullptr ? static_cast<size_t>(pEnd - text.data()) : nStart);
    return pEnd != nullptr;
}

bool IsUnwritableTabField(std::string_view field) {
    // One pass over the bytes (find_first_of searches the set once for each of them).
    return std::any_of(field.begin(), field.end(), [](char c) { return c == '\r' || c == '\n'; });
}

void StripUnitSuffix(CString& text) {
    if (text.IsEmpty())
        return;
    // The last dash decides: "10-20-K" becomes "10-20". Without a dash one letter goes at most, so
    // "10K" becomes "10" and "10KB" becomes "10K".
    const int nDash = text.ReverseFind('-');
    if (nDash >= 0) {
        text = text.Left(nDash);
        return;
    }
    const char c = text[text.GetLength() - 1];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        text = text.Left(text.GetLength() - 1);
}

const CString& TabText(UINT nId) {
    // A map keeps its elements in place as others are added, so the returned references stay good;
    // PinIdWithNumber holds two of them in statics.
    static std::map<UINT, CString> s_texts;
    auto [text, bNew] = s_texts.try_emplace(nId);
    if (bNew)
        text->second = LoadText(nId);
    return text->second;
}

bool IsTabKeyword(std::string_view field, UINT nKeyword) {
    // Up to a NUL, as the field's text.
    return WdCompareNoCase(std::string(field).c_str(), TabText(nKeyword)) == 0;
}
