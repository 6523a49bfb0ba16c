// CPropertyDesc: one row of a kind's built-in property table {name string id, type code, listed
// flag, getter, setter}. Getters are called (object, status) and return the value; setters
// (result, object, value) write their status to result. A row without a setter is read-only
// (0x80050cdf). A table ends with a row of type 14; build rows with the Wd*Property makers below.
#pragma once

#include "dbcore/objects/typed_value.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/core/time.h"

#include <cstdint>
#include <string>
#include <type_traits>

class CModelObject;

constexpr DWORD WD_E_READ_ONLY_PROPERTY = 0x80050cdf;

using PropTextGetter = CString (*)(CModelObject* pObject, CStatus& status);
using PropIntGetter = int32_t (*)(CModelObject* pObject, CStatus& status); // types 1, 2, 3
using PropEnumGetter = int16_t (*)(CModelObject* pObject, CStatus& status);
using PropFontGetter = const LOGFONT* (*)(CModelObject* pObject, CStatus& status);
using PropTimeGetter = CTime (*)(CModelObject* pObject, CStatus& status);

using PropTextSetter = void (*)(CStatus& result, CModelObject* pObject, const CString& value);
using PropIntSetter = void (*)(CStatus& result, CModelObject* pObject, int32_t value);
using PropEnumSetter = void (*)(CStatus& result, CModelObject* pObject, int16_t value);
using PropFontSetter = void (*)(CStatus& result, CModelObject* pObject, const LOGFONT* value);
using PropTimeSetter = void (*)(CStatus& result, CModelObject* pObject, CTime value);

// Appends what a text row's getter gives to the text, from the bytes where the object keeps them.
using PropTextAppender = void (*)(CModelObject* pObject, std::string& text, CStatus& status);

// The member in use is the one of the row's type code.
union CPropertyGetter {
    void* pfnNone;
    PropTextGetter pfnText;
    PropIntGetter pfnInt;
    PropEnumGetter pfnEnum;
    PropFontGetter pfnFont;
    PropTimeGetter pfnTime;
};
union CPropertySetter {
    void* pfnNone;
    PropTextSetter pfnText;
    PropIntSetter pfnInt;
    PropEnumSetter pfnEnum;
    PropFontSetter pfnFont;
    PropTimeSetter pfnTime;
};

struct CPropertyDesc {
    UINT nNameId;
    int32_t nType;
    int32_t bListed; // 0: reachable by name only, not listed by enumerations
    CPropertyGetter getter;
    CPropertySetter setter;
    // A text row's getter in its appending form; null where the text is made as it is read.
    PropTextAppender pfnAppendText;

    BOOL IsReadOnly() const { return setter.pfnNone == nullptr; }

    // The value as text, by the row's type (a boolean reads as its number).
    CString GetAsText(CModelObject* pObject, CStatus& status) const;
    // Appends GetAsText's text, with its status: the readers that write many values into one
    // buffer (the table export) copy a text row with an appender from its stored bytes and
    // format a number in place, with no text made for the value.
    void AppendAsText(CModelObject* pObject, std::string& text, CStatus& status) const;
    CTypedValue GetAsValue(CModelObject* pObject, CStatus& status) const;
    void SetFromText(CStatus& result, CModelObject* pObject, const CString& text) const;
    // By the value's type; a value that the row's setter cannot take is refused (0x80050c82).
    void SetFromValue(CStatus& result, CModelObject* pObject, const CTypedValue& value) const;
    // What SetFromText and SetFromValue would refuse, without setting anything.
    void CheckText(CStatus& result, const CString& text) const;
    void CheckValue(CStatus& result, const CTypedValue& value) const;
    // The value of the row's type whose name equals the text ignoring case; -1 and 0x80050c83.
    int ValueOfName(LPCSTR lpszText, CStatus& status) const;

    // Typed accessors: a row of another type answers a fixed default with 0x80050c83 (get) or
    // refuses with 0x80050c82 (set).
    int32_t GetIntA(CModelObject* pObject, CStatus& status) const;
    int32_t GetIntB(CModelObject* pObject, CStatus& status) const;
    int32_t GetBool(CModelObject* pObject, CStatus& status) const;
    const LOGFONT* GetLogFont(CModelObject* pObject, CStatus& status) const;
    CTime GetTime(CModelObject* pObject, CStatus& status) const;
    int16_t GetEnum(int nType, CModelObject* pObject, CStatus& status) const;
    void SetIntA(CStatus& result, CModelObject* pObject, int32_t value) const;
    void SetIntB(CStatus& result, CModelObject* pObject, int32_t value) const;
    void SetBool(CStatus& result, CModelObject* pObject, int32_t value) const;
    void SetLogFont(CStatus& result, CModelObject* pObject, const LOGFONT* value) const;
    void SetTime(CStatus& result, CModelObject* pObject, CTime value) const;
    void SetEnum(CStatus& result, int nType, CModelObject* pObject, int16_t value) const;
};

constexpr CPropertyDesc WdTextProperty(UINT nId, int bListed, PropTextGetter get,
                                       PropTextSetter set = nullptr, PropTextAppender append = nullptr) {
    return {nId, WD_TYPE_TEXT, bListed, {.pfnText = get}, {.pfnText = set}, append};
}
// Types 1, 2 and 3.
constexpr CPropertyDesc WdIntProperty(UINT nId, int nType, int bListed, PropIntGetter get,
                                      PropIntSetter set = nullptr) {
    return {nId, nType, bListed, {.pfnInt = get}, {.pfnInt = set}, nullptr};
}
// Types 4 and 7..13.
constexpr CPropertyDesc WdEnumProperty(UINT nId, int nType, int bListed, PropEnumGetter get,
                                       PropEnumSetter set = nullptr) {
    return {nId, nType, bListed, {.pfnEnum = get}, {.pfnEnum = set}, nullptr};
}
constexpr CPropertyDesc WdFontProperty(UINT nId, int bListed, PropFontGetter get,
                                       PropFontSetter set = nullptr) {
    return {nId, WD_TYPE_FONT, bListed, {.pfnFont = get}, {.pfnFont = set}, nullptr};
}
constexpr CPropertyDesc WdTimeProperty(UINT nId, int bListed, PropTimeGetter get,
                                       PropTimeSetter set = nullptr) {
    return {nId, WD_TYPE_TIME, bListed, {.pfnTime = get}, {.pfnTime = set}, nullptr};
}
constexpr CPropertyDesc WdEndOfProperties() {
    return {0, WD_TYPE_NONE, 0, {nullptr}, {nullptr}, nullptr};
}

// Rows that forward to one member of the object's class, so that a row names the member and no
// wrapper is written by hand: WdMemberText<&CElementItem::GetText> reads the text, and
// WdMemberSetText<&CElementItem::SetText> writes it. A getter member that takes the status fills
// it; one without clears it. A wrapper that does more than forward stays a function of its own.
namespace wd_member_rows {

template <typename TMember>
struct MemberClass;
template <typename TClass, typename TResult, typename... TArgs>
struct MemberClass<TResult (TClass::*)(TArgs...)> {
    using Type = TClass;
};
template <typename TClass, typename TResult, typename... TArgs>
struct MemberClass<TResult (TClass::*)(TArgs...) const> {
    using Type = TClass;
};

template <auto pfnMember>
auto* ObjectOf(CModelObject* pObject) {
    return static_cast<typename MemberClass<decltype(pfnMember)>::Type*>(pObject);
}

template <typename TValue, auto pfnMember>
TValue Get(CModelObject* pObject, CStatus& status) {
    auto* pTarget = ObjectOf<pfnMember>(pObject);
    if constexpr (std::is_invocable_v<decltype(pfnMember), decltype(pTarget), CStatus&>) {
        return static_cast<TValue>((pTarget->*pfnMember)(status));
    } else {
        status = 0;
        return static_cast<TValue>((pTarget->*pfnMember)());
    }
}

// A member that appends its text (std::string&, CStatus&) is called; one that gives its stored
// text as a const CString& is appended from its bytes.
template <auto pfnMember>
void Append(CModelObject* pObject, std::string& text, CStatus& status) {
    auto* pTarget = ObjectOf<pfnMember>(pObject);
    if constexpr (std::is_invocable_v<decltype(pfnMember), decltype(pTarget), std::string&, CStatus&>) {
        (pTarget->*pfnMember)(text, status);
    } else if constexpr (std::is_invocable_v<decltype(pfnMember), decltype(pTarget), CStatus&>) {
        const CString& value = (pTarget->*pfnMember)(status);
        text.append(value.View());
    } else {
        status = 0;
        const CString& value = (pTarget->*pfnMember)();
        text.append(value.View());
    }
}

template <typename TValue, auto pfnMember>
void Set(CStatus& result, CModelObject* pObject, TValue value) {
    (ObjectOf<pfnMember>(pObject)->*pfnMember)(result, value);
}

// A font member takes the font by reference: a null font is refused (0x80050c82).
template <auto pfnMember>
void SetFont(CStatus& result, CModelObject* pObject, const LOGFONT* pFont) {
    if (pFont == nullptr) {
        result = WD_E_INVALID_ARG;
        return;
    }
    (ObjectOf<pfnMember>(pObject)->*pfnMember)(result, *pFont);
}

// One coordinate of a point member (POINT GetStartPoint() const): the getter reads it; the setter
// hands the new coordinate, with the other one kept, to the member that sets both
// (SetStartPoint(result, x, y)).
template <auto pfnPoint, LONG POINT::*pCoordinate>
int32_t GetCoordinate(CModelObject* pObject, CStatus& status) {
    status = 0;
    return ((ObjectOf<pfnPoint>(pObject)->*pfnPoint)()).*pCoordinate;
}

template <auto pfnPoint, auto pfnSetPoint, LONG POINT::*pCoordinate>
void SetCoordinate(CStatus& result, CModelObject* pObject, int32_t value) {
    auto* pTarget = ObjectOf<pfnPoint>(pObject);
    POINT point = (pTarget->*pfnPoint)();
    point.*pCoordinate = value;
    (pTarget->*pfnSetPoint)(result, point.x, point.y);
}

} // namespace wd_member_rows

template <auto pfnMember>
constexpr PropTextGetter WdMemberText = &wd_member_rows::Get<CString, pfnMember>;
// The appending form of WdMemberText (wd_member_rows::Append).
template <auto pfnMember>
constexpr PropTextAppender WdMemberAppendText = &wd_member_rows::Append<pfnMember>;
template <auto pfnMember>
constexpr PropIntGetter WdMemberInt = &wd_member_rows::Get<int32_t, pfnMember>;
template <auto pfnMember>
constexpr PropEnumGetter WdMemberEnum = &wd_member_rows::Get<int16_t, pfnMember>;
template <auto pfnMember>
constexpr PropFontGetter WdMemberFont = &wd_member_rows::Get<const LOGFONT*, pfnMember>;
template <auto pfnMember>
constexpr PropTimeGetter WdMemberTime = &wd_member_rows::Get<CTime, pfnMember>;
template <auto pfnMember>
constexpr PropTextSetter WdMemberSetText = &wd_member_rows::Set<const CString&, pfnMember>;
template <auto pfnMember>
constexpr PropIntSetter WdMemberSetInt = &wd_member_rows::Set<int32_t, pfnMember>;
template <auto pfnMember>
constexpr PropEnumSetter WdMemberSetEnum = &wd_member_rows::Set<int16_t, pfnMember>;
template <auto pfnMember>
constexpr PropFontSetter WdMemberSetFont = &wd_member_rows::SetFont<pfnMember>;
template <auto pfnPoint>
constexpr PropIntGetter WdMemberPointX = &wd_member_rows::GetCoordinate<pfnPoint, &POINT::x>;
template <auto pfnPoint>
constexpr PropIntGetter WdMemberPointY = &wd_member_rows::GetCoordinate<pfnPoint, &POINT::y>;
template <auto pfnPoint, auto pfnSetPoint>
constexpr PropIntSetter WdMemberSetPointX = &wd_member_rows::SetCoordinate<pfnPoint, pfnSetPoint, &POINT::x>;
template <auto pfnPoint, auto pfnSetPoint>
constexpr PropIntSetter WdMemberSetPointY = &wd_member_rows::SetCoordinate<pfnPoint, pfnSetPoint, &POINT::y>;
