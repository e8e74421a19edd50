#pragma once

#include "factory/ControlObject.h"

namespace torvo {

// "responsiverow": children spanning "col" of "columns" columns, by page width.
class ResponsiveRowControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(qreal columns MEMBER m_columns NOTIFY changed)
    Q_PROPERTY(qreal spacing MEMBER m_spacing NOTIFY changed)
    Q_PROPERTY(qreal runSpacing MEMBER m_runSpacing NOTIFY changed)
    Q_PROPERTY(int alignment MEMBER m_alignment NOTIFY changed)
    Q_PROPERTY(int crossAxisAlignment MEMBER m_cross NOTIFY changed)
public:
    ~ResponsiveRowControl() override;

protected:
    std::optional<QString> decode() override;

private:
    qreal m_columns = 12;
    qreal m_spacing = 10;
    qreal m_runSpacing = 10;
    int m_alignment = 0;
    int m_cross = 0;
    std::uint64_t m_pageWatch = 0;
    double m_width = 0; // the page width the numbers were resolved for
};

} // namespace torvo
