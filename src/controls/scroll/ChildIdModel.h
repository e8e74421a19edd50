#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace torvo {

// The item ids of a lazily built list as a list model (role "controlId"). A new id list is
// applied as the smallest change between the common start and the common end, so inserting,
// appending or removing items keeps the elements of the others.
class ChildIdModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    void setIds(const QStringList& ids);
    const QStringList& ids() const { return m_ids; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QStringList m_ids;
};

} // namespace torvo
