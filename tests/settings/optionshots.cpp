// Shows each page of the options dialog and saves it as docs/images/options-page<N>.png, then page 5
// with the barcode sample plug-in loaded as options-page5-plugin.png. With a language other than
// Japanese the names start options-<language>- instead.
// Usage: optionshots <output folder> [language]

#include "platform/uilanguage.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("ja");
    if (!UiLanguage::install(app, language))
        qFatal("no catalog of the language %s", qPrintable(language));
    const QString prefix = language == QStringLiteral("ja") ? QStringLiteral("options-")
                                                            : QStringLiteral("options-%1-").arg(language);

    frmOption dialog;
    // Show the hidden parts too: per-state panel frames and the plug-in frames.
    dialog.findChild<QRadioButton*>(QStringLiteral("Option3(1)"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("chkUseSeiriPrev"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("Check3(0)"))->setChecked(true);
    auto* cell = new QLabel(QStringLiteral("123"), dialog.previewSlot());
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setStyleSheet(QStringLiteral("background:#808080;color:#f8d272;font:bold 14px monospace"));
    dialog.previewSlot()->layout()->addWidget(cell);
    dialog.move(10, 10);
    dialog.show();

    int page = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (page > 0) {
            const QPixmap shot = dialog.grab();
            shot.save(out.filePath(prefix + QStringLiteral("page%1.png").arg(page - 1)));
        }
        if (page == 6) {
            dialog.findChild<QPushButton*>(QStringLiteral("Option1(4)"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("Option5(0)"))->click();
            dialog.grab().save(out.filePath(prefix + QStringLiteral("page4-announce.png")));
            const QString plugin = QStringLiteral(NUBARA_SAMPLES "/tickets/seiriken_barcode.4SP");
            if (dialog.SetPlgin(plugin) != 0)
                dialog.findChild<QLineEdit*>(QStringLiteral("txtSeiriPlgDir"))->setText(plugin);
            dialog.findChild<QPushButton*>(QStringLiteral("Option1(5)"))->click();
            dialog.grab().save(out.filePath(prefix + QStringLiteral("page5-plugin.png")));
            // quit() would ask the dialog to close, which it refuses.
            QCoreApplication::exit(0);
            return;
        }
        dialog.findChild<QPushButton*>(QStringLiteral("Option1(%1)").arg(page))->click();
        ++page;
    });
    timer.start(300);
    return app.exec();
}
