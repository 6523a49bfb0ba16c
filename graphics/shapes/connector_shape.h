// CConnectorShape: a connector element (kind 29) shown as one line between its two points, wide
// and in the bus colour when both ends join buses. Moves and end drags write the ends back; the
// connector re-attaches them at their new points.
#pragma once

#include "graphics/objects/line.h"

class CConnector;

constexpr int kTypeConnectorShape = 65527; // 0xfff7
constexpr int kConnectorWireColor = 225;
constexpr int kConnectorBusColor = 227;

class CConnectorShape : public CDrawLine {
    DECLARE_SERIAL(CConnectorShape)
public:
    CConnectorShape() = default;
    CConnectorShape(CPoint start, CPoint end, CConnector* pConnector);
    ~CConnectorShape() override;
    CConnectorShape(const CConnectorShape&) = delete;
    CConnectorShape& operator=(const CConnectorShape&) = delete;

    CConnector* GetConnector() const { return m_pConnector; }
    // Takes points, width and colour again from the connector; answers 1.
    int Refresh();
    // Throws the failed status of the connector's operation.
    void ApplyObjectOp(int nArgument);

    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    // Copies the connector on its page, moved by the offset; the sheet makes the copy's shape.
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int GetType() const override { return kTypeConnectorShape; }
    int GetDefaultColor() const override { return m_nDefaultColor; }

private:
    void WriteEnds();
    // Both joined objects exist and are buses.
    bool JoinsBuses() const;

    CConnector* m_pConnector = nullptr;
    int m_nDefaultColor = kConnectorWireColor;
};
