/*
 * Builds a modal message box on the stack by hand: an information icon beside selectable text,
 * with an OK button beneath. The bytes are decoded and their line ends normalised before the label
 * is made from them. The call returns only once the box has been closed.
 */
#include "dlg110.h"

#include "platform/encoding.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

int Call_dlg110(QWidget* owner, int mode, const QByteArray& textCp932)
{
    Q_UNUSED(mode);
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlg110"));
    dialog.setWindowTitle(QCoreApplication::translate("Call_dlg110", "バージョン情報"));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(&dialog);
    const int iconSize = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    icon->setPixmap(dialog.style()
                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &dialog)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    QString text = Cp932::decode(textCp932);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Trailing line ends would add blank lines under the text and make the box taller; "a\n\n" is
    // cut to "a".
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    auto* label = new QLabel(text, &dialog);
    label->setObjectName(QStringLiteral("versionText"));
    // Without this Qt guesses the format, and text that looks like HTML would be rendered instead
    // of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(label, 1);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(row);
    column->addWidget(buttons);
    // Keeps the box at the size the layout asks for, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    dialog.exec();
    return 1;
}
