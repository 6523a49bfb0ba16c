// Message maps: the table through which a command target says which member handles a command, a
// command's update, a control notification or a window message.
//
// A class declares DECLARE_MESSAGE_MAP() and lists its entries between
// BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(). Every entry names the member
// itself, and a template checks the member's signature where the entry is written: a handler of the
// wrong shape does not compile. What the entry keeps is a plain function that downcasts the target
// to the class of the map and calls the member, so nothing is cast through a generic member pointer.
//
// Lookups walk the class's map, then its base class's, and so on; their answers are cached per map.
#pragma once

#include "platform/win/user/messages.h"

#include <type_traits>

class CCmdTarget;
class CCmdUI;

// The notification codes of OnCmdMsg besides the control codes of WM_COMMAND.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
// Reflected messages arrive at the control that sent them at this offset.
#define WM_REFLECT_BASE 0xBC00

// What a handler is called with.
struct WdMsgCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;           // commands, notifications
    void* pExtra = nullptr; // CCmdUI* of an update, NMHDR* of a notification
    LRESULT* pResult = nullptr;
};

// Calls the member of one entry on a target of the map's class. Answers the message result or,
// for commands and notifications, whether the command was handled.
using WdMsgThunk = LRESULT (*)(CCmdTarget* target, const WdMsgCall& call);

// How an entry matches.
enum class WdMsgMatch : UINT {
    Message,    // window message nMessage
    Registered, // a registered message held in *pnRegistered
    Command,    // WM_COMMAND-routed: commands, updates and control notifications (nCode), ids nID..nLastID
    Notify,     // WM_NOTIFY notifications (nCode), ids nID..nLastID
    End
};

struct AFX_MSGMAP_ENTRY {
    WdMsgMatch match;
    UINT nMessage; // Message; for Command and Notify WM_COMMAND/WM_NOTIFY (+ WM_REFLECT_BASE when reflected)
    UINT nCode;
    UINT nID;
    UINT nLastID;
    const UINT* pnRegistered;
    WdMsgThunk pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry of the map chain that handles a window message (registered ones included), or null.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message);
// The first entry of the map chain for a command-like message (WM_COMMAND or WM_NOTIFY, possibly
// reflected) with this code and id, or null.
const AFX_MSGMAP_ENTRY* AfxFindCommandEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Signatures of the members an entry may name, and the call that cracks the message for them.
namespace wd::afx::msgmap {

template <class M>
struct Member;
template <class C, class F>
struct Member<F C::*> {
    using Class = C;
    using Function = F;
};

// Checks that Fn is a member of T (or of a base of T) with exactly the signature Sig.
template <class T, auto Fn, class Sig>
constexpr bool Check() {
    using M = Member<decltype(Fn)>;
    static_assert(std::is_same_v<typename M::Function, Sig>, "message handler has the wrong signature");
    static_assert(std::is_base_of_v<typename M::Class, T>, "message handler is not a member of this class");
    return true;
}

template <class T>
T* Self(CCmdTarget* target) {
    return static_cast<T*>(target);
}

template <class T, auto Fn>
LRESULT Command(CCmdTarget* t, const WdMsgCall&) {
    static_assert(Check<T, Fn, void()>());
    (Self<T>(t)->*Fn)();
    return TRUE;
}
template <class T, auto Fn>
LRESULT CommandEx(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, BOOL(UINT)>());
    return (Self<T>(t)->*Fn)(c.nID);
}
template <class T, auto Fn>
LRESULT CommandRange(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, void(UINT)>());
    (Self<T>(t)->*Fn)(c.nID);
    return TRUE;
}
template <class T, auto Fn>
LRESULT Update(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, void(CCmdUI*)>());
    (Self<T>(t)->*Fn)(static_cast<CCmdUI*>(c.pExtra));
    return TRUE;
}
template <class T, auto Fn>
LRESULT ReflectEx(CCmdTarget* t, const WdMsgCall&) {
    static_assert(Check<T, Fn, BOOL()>());
    return (Self<T>(t)->*Fn)();
}
template <class T, auto Fn>
LRESULT Notify(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, void(NMHDR*, LRESULT*)>());
    (Self<T>(t)->*Fn)(static_cast<NMHDR*>(c.pExtra), c.pResult);
    return TRUE;
}
template <class T, auto Fn>
LRESULT NotifyRange(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, void(UINT, NMHDR*, LRESULT*)>());
    (Self<T>(t)->*Fn)(c.nID, static_cast<NMHDR*>(c.pExtra), c.pResult);
    return TRUE;
}
template <class T, auto Fn>
LRESULT NotifyEx(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, BOOL(UINT, NMHDR*, LRESULT*)>());
    return (Self<T>(t)->*Fn)(c.nID, static_cast<NMHDR*>(c.pExtra), c.pResult);
}
template <class T, auto Fn>
LRESULT NotifyReflectEx(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, BOOL(NMHDR*, LRESULT*)>());
    return (Self<T>(t)->*Fn)(static_cast<NMHDR*>(c.pExtra), c.pResult);
}
template <class T, auto Fn>
LRESULT Message(CCmdTarget* t, const WdMsgCall& c) {
    static_assert(Check<T, Fn, LRESULT(WPARAM, LPARAM)>());
    return (Self<T>(t)->*Fn)(c.wParam, c.lParam);
}

constexpr AFX_MSGMAP_ENTRY Cmd(UINT message, UINT code, UINT first, UINT last, WdMsgThunk fn) {
    return AFX_MSGMAP_ENTRY{WdMsgMatch::Command, message, code, first, last, nullptr, fn};
}
constexpr AFX_MSGMAP_ENTRY Ntf(UINT message, UINT code, UINT first, UINT last, WdMsgThunk fn) {
    return AFX_MSGMAP_ENTRY{WdMsgMatch::Notify, message, static_cast<WORD>(code), first, last, nullptr, fn};
}
constexpr AFX_MSGMAP_ENTRY Msg(UINT message, WdMsgThunk fn) {
    return AFX_MSGMAP_ENTRY{WdMsgMatch::Message, message, 0, 0, 0, nullptr, fn};
}

} // namespace wd::afx::msgmap

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;                                                        \
                                                                                                             \
private:

// Inside a map, ThisClass names the class of the map and TheBaseClass its base.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass = theClass;                                                                          \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY s_entries[] = {

// The map of a class template's instances: BEGIN_TEMPLATE_MESSAGE_MAP(CEditor, TBase, TBase) for
// template <class TBase> class CEditor : public TBase.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, typeName, baseClass)                                            \
    template <class typeName>                                                                                \
    const AFX_MSGMAP* theClass<typeName>::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    template <class typeName>                                                                                \
    const AFX_MSGMAP* theClass<typeName>::GetThisMessageMap() {                                              \
        using ThisClass = theClass<typeName>;                                                                \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY s_entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    AFX_MSGMAP_ENTRY {                                                                                       \
        WdMsgMatch::End, 0, 0, 0, 0, nullptr, nullptr                                                        \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP s_map = {&TheBaseClass::GetThisMessageMap, &s_entries[0]};                       \
    return &s_map;                                                                                           \
    }

#define WD_MSG_CMD(message, code, first, last, kind, memberFxn)                                              \
    wd::afx::msgmap::Cmd(message, static_cast<UINT>(code), first, last,                                      \
                         &wd::afx::msgmap::kind<ThisClass, &ThisClass::memberFxn>),
#define WD_MSG_NTF(message, code, first, last, kind, memberFxn)                                              \
    wd::afx::msgmap::Ntf(message, static_cast<UINT>(code), first, last,                                      \
                         &wd::afx::msgmap::kind<ThisClass, &ThisClass::memberFxn>),

// Commands: void f(); the _EX forms BOOL f(UINT id), FALSE to let routing go on; ranges pass the id.
#define ON_COMMAND(id, memberFxn) WD_MSG_CMD(WM_COMMAND, CN_COMMAND, id, id, Command, memberFxn)
#define ON_COMMAND_EX(id, memberFxn) WD_MSG_CMD(WM_COMMAND, CN_COMMAND, id, id, CommandEx, memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    WD_MSG_CMD(WM_COMMAND, CN_COMMAND, id, idLast, CommandRange, memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    WD_MSG_CMD(WM_COMMAND, CN_COMMAND, id, idLast, CommandEx, memberFxn)
// Updates: void f(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    WD_MSG_CMD(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, Update, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    WD_MSG_CMD(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, Update, memberFxn)
// Control notifications through WM_COMMAND: void f(); ranges void f(UINT id).
#define ON_CONTROL(code, id, memberFxn) WD_MSG_CMD(WM_COMMAND, code, id, id, Command, memberFxn)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    WD_MSG_CMD(WM_COMMAND, code, id, idLast, CommandRange, memberFxn)
// Notifications through WM_NOTIFY: void f(NMHDR*, LRESULT*); ranges and _EX get the id first.
#define ON_NOTIFY(code, id, memberFxn) WD_MSG_NTF(WM_NOTIFY, code, id, id, Notify, memberFxn)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    WD_MSG_NTF(WM_NOTIFY, code, id, idLast, NotifyRange, memberFxn)
#define ON_NOTIFY_EX(code, id, memberFxn) WD_MSG_NTF(WM_NOTIFY, code, id, id, NotifyEx, memberFxn)
// Notifications the parent reflected back to the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    WD_MSG_CMD(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, Command, memberFxn)
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    WD_MSG_CMD(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, ReflectEx, memberFxn)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    WD_MSG_NTF(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, Notify, memberFxn)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    WD_MSG_NTF(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, NotifyReflectEx, memberFxn)
// Any message: LRESULT f(WPARAM, LPARAM). A registered message is named by the UINT variable that
// holds its number (RegisterWindowMessage), read when the message arrives.
#define ON_MESSAGE(message, memberFxn)                                                                       \
    wd::afx::msgmap::Msg(message, &wd::afx::msgmap::Message<ThisClass, &ThisClass::memberFxn>),
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    AFX_MSGMAP_ENTRY{WdMsgMatch::Registered,                                                                 \
                     0,                                                                                      \
                     0,                                                                                      \
                     0,                                                                                      \
                     0,                                                                                      \
                     &nMessageVariable,                                                                      \
                     &wd::afx::msgmap::Message<ThisClass, &ThisClass::memberFxn>},

// What OnCmdMsg carries in pExtra for a WM_NOTIFY notification.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};
