#include "converters/tab_text/tab_format.h"

#include "connect/instance_item.h"
#include "dbcore/model_object.h"
#include "elements/instance_pin.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"

CString FormatInstanceKey(int32_t nNumber) {
    CString key;
    key.Format("K%08X", static_cast<uint32_t>(nNumber));
    return key;
}

CString FormatPinId(int nNumber, const CString& signal, const CString& pinNumber) {
    CString id;
    id.Format("%d:%s:%s", nNumber, signal.GetString(), pinNumber.GetString());
    return id;
}

namespace {

CString PinIdWithNumber(CModelObject* pPin, int nNumber) {
    CStatus status;
    return FormatPinId(nNumber, pPin->GetPropertyText(LoadText(WD_TAB_PIN_SIGNAL), status),
                       pPin->GetPropertyText(LoadText(WD_TAB_PIN_NUMBER), status));
}

int NumberOf(CModelObject* pObject) {
    if (auto* pPin = dynamic_cast<CPin*>(pObject))
        return pPin->GetNumber();
    if (auto* pItem = dynamic_cast<CChildItem*>(pObject))
        return pItem->GetNumber();
    return 0;
}

} // namespace

CString PagePinId(CModelObject* pPin) {
    return PinIdWithNumber(pPin, NumberOf(pPin));
}

CString MirrorPinId(CModelObject* pMirror) {
    CStatus status;
    CModelObject* pOwner = nullptr;
    if (auto* pChild = dynamic_cast<CMirrorChild*>(pMirror))
        pOwner = pChild->GetOwnerUnlessKind79(status);
    return PinIdWithNumber(pMirror, NumberOf(pOwner != nullptr ? pOwner : pMirror));
}

std::vector<std::string> SplitTabFields(std::string_view line, size_t nLimit) {
    std::vector<std::string> fields;
    size_t i = 0;
    const size_t n = line.size();
    bool bFirst = true;
    while (i < n || bFirst) {
        if (!bFirst) {
            // Past the TAB that ended the previous field.
            ++i;
        }
        bFirst = false;
        while (i < n && line[i] == ' ')
            ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < n && line[i] != '\t')
                ++i;
        } else {
            while (i < n && line[i] != '\t')
                field += line[i++];
        }
        if (field.size() > nLimit)
            field.resize(nLimit);
        fields.push_back(std::move(field));
        if (i >= n)
            break;
    }
    return fields;
}

std::string QuoteTabField(std::string_view field) {
    const bool bQuote =
        field.find('\t') != std::string_view::npos ||
        (!field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '"'));
    if (!bQuote)
        return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool IsUnwritableTabField(std::string_view field) {
    return field.find_first_of("\r\n") != std::string_view::npos;
}

void StripUnitSuffix(CString& text) {
    if (text.IsEmpty())
        return;
    const int nDash = text.ReverseFind('-');
    if (nDash >= 0) {
        text = text.Left(nDash);
        return;
    }
    const char c = text[text.GetLength() - 1];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        text = text.Left(text.GetLength() - 1);
}

bool IsTabKeyword(const std::string& field, UINT nKeyword) {
    return WdCompareNoCase(field.c_str(), LoadText(nKeyword)) == 0;
}
