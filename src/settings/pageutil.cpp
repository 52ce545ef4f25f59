/*
 * Small widget and name builders; each widget gets the given parent, which then owns and deletes
 * it.
 */
#include "settings/pageutil.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

QLabel* noteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* dotsButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(26);
    return button;
}

void exclusiveGroup(std::initializer_list<QAbstractButton*> buttons, QWidget* owner)
{
    // The group is a child of owner, so it lasts as long as the page. The buttons keep their own
    // parents, since a QButtonGroup does not own its members.
    auto* group = new QButtonGroup(owner);
    for (QAbstractButton* button : buttons)
        group->addButton(button);
}

QString indexedName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}
