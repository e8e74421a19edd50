/*
 * Holds a QStringList of ids as a list model with one role, and turns each new list into at most
 * one removal and one insertion of the differing middle, so the rows of the unchanged start and
 * end keep their delegates.
 */
#include "ChildIdModel.h"

namespace torvo {

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
}

void ChildIdModel::setIds(const QStringList& ids) {
    if (ids == m_ids) {
        return;
    }
    const qsizetype oldCount = m_ids.size();
    qsizetype start = 0;
    while (start < oldCount && start < ids.size() && m_ids[start] == ids[start]) {
        ++start;
    }
    qsizetype endOld = oldCount;
    qsizetype endNew = ids.size();
    // The guards against start keep the common end from overlapping the common start. For example,
    // old [a,b,c,d] and new [a,x,d] give start 1, endOld 3 and endNew 2, so rows 1-2 are removed
    // and row 1 is inserted.
    while (endOld > start && endNew > start && m_ids[endOld - 1] == ids[endNew - 1]) {
        --endOld;
        --endNew;
    }
    // Rows [start, endOld) of the old list become rows [start, endNew) of the new one.
    if (endOld > start) {
        beginRemoveRows({}, int(start), int(endOld - 1));
        m_ids.remove(start, endOld - start);
        endRemoveRows();
    }
    if (endNew > start) {
        beginInsertRows({}, int(start), int(endNew - 1));
        // After the removal m_ids is the kept start plus the kept end, so assigning the whole new
        // list is the same as inserting its middle.
        m_ids = ids; // the kept start and end with the new middle
        endInsertRows();
    }
    if (m_ids.size() != oldCount) {
        emit countChanged();
    }
}

int ChildIdModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant ChildIdModel::data(const QModelIndex& index, int role) const {
    // Qt::DisplayRole is answered like "controlId".
    if (!index.isValid() || index.row() >= m_ids.size() ||
        (role != kIdRole && role != Qt::DisplayRole)) {
        return {};
    }
    return m_ids[index.row()];
}

QHash<int, QByteArray> ChildIdModel::roleNames() const {
    return {{kIdRole, "controlId"}};
}

} // namespace torvo
