#pragma once

#include "factory/ControlObject.h"

namespace torvo {

// "stack": children on top of each other; positioned children by their edges.
class StackControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(qreal alignmentX MEMBER m_alignmentX NOTIFY changed)
    Q_PROPERTY(qreal alignmentY MEMBER m_alignmentY NOTIFY changed)
    Q_PROPERTY(int fit MEMBER m_fit NOTIFY changed)
    Q_PROPERTY(bool clip MEMBER m_clip NOTIFY changed)

public:
    bool readsChildAttributes() const override { return false; }

protected:
    std::optional<QString> decode() override;

private:
    qreal m_alignmentX = -1;
    qreal m_alignmentY = -1;
    int m_fit = 0;
    bool m_clip = true;
};

} // namespace torvo
