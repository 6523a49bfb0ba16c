// The edit commands of the symbol editor (the design-type documents, which edit one symbol box at
// a time). An edit can grow the box over new graphics and snap it to the grid, so each command
// keeps the box's rectangle from when it was made and gives it back on Undo. CMovePinsCommand
// records a drag of pins along the box's edges as their places on the body, and Undo and Redo
// exchange those places with the current ones.
#pragma once

#include "platform/afx/core/geometry.h"
#include "views/commands/edit_command.h"

#include <memory>
#include <vector>

class CObjectGroupShape;
class CPinPosition;
class CSymbolBoxShape;

class CDrawGroup;

// What the commands and the pin drop ask of a design-type document: its current symbol box, the
// copy of the box's rectangle into its view state with a redraw, and clearing the places of
// dropped pins (objects of the symbol under them are removed when the user agrees, message 4723;
// FALSE when the user keeps them).
class CSymbolBoxOwner {
public:
    virtual CSymbolBoxShape* GetCurrentSymbolBox() = 0;
    virtual void UpdateBounds() = 0;
    virtual BOOL ResolvePinOverlaps(CDrawGroup* pPins) = 0;

protected:
    ~CSymbolBoxOwner() = default;
};

// The box rectangle that a command keeps: taken when it is made and after each repeat, given back
// on Undo (pins fitted to the moved edges, labels left).
class CSavedSymbolBox {
public:
    void Take(CDrawingDoc* pDoc);
    void GiveBack(CDrawingDoc* pDoc) const;
    const CRect& GetRect() const { return m_rect; }

private:
    CRect m_rect{0, 0, 0, 0};
};

// The six kinds that move the box: Undo gives the box back, Repeat takes it anew.
template <class TBase>
class TSymbolBoxCommand : public TBase {
public:
    template <class... Args>
    explicit TSymbolBoxCommand(Args&&... args) : TBase(std::forward<Args>(args)...) {
        m_savedBox.Take(this->m_pTarget);
    }

    BOOL Undo() override {
        if (!TBase::Undo())
            return FALSE;
        m_savedBox.GiveBack(this->m_pTarget);
        return TRUE;
    }
    BOOL Repeat() override {
        if (!TBase::Repeat())
            return FALSE;
        m_savedBox.Take(this->m_pTarget);
        return TRUE;
    }

    CSavedSymbolBox m_savedBox;
};

class CDesignTypeDeleteCommand : public CDeleteObjectsCommand {
    DECLARE_DYNAMIC(CDesignTypeDeleteCommand)
public:
    using CDeleteObjectsCommand::CDeleteObjectsCommand;
};

class CDesignTypeAddCommand : public TSymbolBoxCommand<CAddObjectsCommand> {
    DECLARE_DYNAMIC(CDesignTypeAddCommand)
public:
    using TSymbolBoxCommand::TSymbolBoxCommand;

    // Added pins are never repeated.
    BOOL CanRepeat() override;
};

class CDesignTypeDuplicateCommand : public TSymbolBoxCommand<CDuplicateObjectsCommand> {
    DECLARE_DYNAMIC(CDesignTypeDuplicateCommand)
public:
    using TSymbolBoxCommand::TSymbolBoxCommand;
};

class CDesignTypeTranslateCommand : public TSymbolBoxCommand<CTranslateObjectsCommand> {
    DECLARE_DYNAMIC(CDesignTypeTranslateCommand)
public:
    using TSymbolBoxCommand::TSymbolBoxCommand;
};

class CDesignTypeResizeCommand : public TSymbolBoxCommand<CResizeByHandleCommand> {
    DECLARE_DYNAMIC(CDesignTypeResizeCommand)
public:
    using TSymbolBoxCommand::TSymbolBoxCommand;
};

class CDesignTypeRotateCommand : public TSymbolBoxCommand<CRotateObjectsCommand> {
    DECLARE_DYNAMIC(CDesignTypeRotateCommand)
public:
    using TSymbolBoxCommand::TSymbolBoxCommand;
};

class CDesignTypeMirrorCommand : public TSymbolBoxCommand<CMirrorObjectsCommand> {
    DECLARE_DYNAMIC(CDesignTypeMirrorCommand)
public:
    using TSymbolBoxCommand::TSymbolBoxCommand;
};

// A drag of pins along the box: type 3 (described as a move), never repeated.
class CMovePinsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CMovePinsCommand)
public:
    CMovePinsCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst, BOOL bUndoable);
    ~CMovePinsCommand() override;

    BOOL Undo() override;
    BOOL Redo() override;
    BOOL CanRepeat() override { return FALSE; }

    // Takes the places of the pins now: the children of a listed group, else the listed pins.
    void CapturePositions();
    void DiscardPositions();
    int GetPositionCount() const { return static_cast<int>(m_positions.size()); }

private:
    struct Entry {
        CObjectGroupShape* pPin;
        std::unique_ptr<CPinPosition> pPosition;
    };
    // Puts every pin at its captured place, keeping where they are now for the way back, and
    // writes the pins into the database.
    void ExchangePositions();

    std::vector<Entry> m_positions;
};
