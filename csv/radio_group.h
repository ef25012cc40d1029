#pragma once
// A framed group of exclusive choices read and set by item index, as the
// export window's options are.

#include <QGroupBox>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return items_.at(index); }
    int ItemCount() const { return items_.size(); }

private:
    QButtonGroup* group_;
    QVector<QRadioButton*> items_;
};
