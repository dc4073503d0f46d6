#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace quantor {

// "工程概况": the ten fields of the project overview record in edit boxes.
// The structure type offers its usual choices and takes free text; the date
// box has "今天" and "清除".
class ProjectOverviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjectOverviewDialog(const QString& record, QWidget* parent = nullptr);

    // The ten shown values joined by "|".
    QString record() const;

    QLineEdit* field(int index) const; // not the structure type (6)
    QComboBox* structureBox() const { return m_structure; }
    QLineEdit* dateBox() const { return m_date; }

private:
    QList<QLineEdit*> m_fields; // index 6 unused
    QComboBox* m_structure;
    QLineEdit* m_date;
};

} // namespace quantor
