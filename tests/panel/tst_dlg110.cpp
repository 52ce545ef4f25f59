/*
 * Feeds the modal version box a text encoded in code page 932 and reads back, from a timer that
 * fires while the box is open, what its label shows. The rows expect CR LF pairs to come out as
 * single line feeds and the line end that closes the text to be dropped, while the other
 * characters stay as they were.
 */
#include "platform/dialogs/dlg110.h"
#include "platform/encoding.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The version box shows the code page 932 text and returns when OK is pressed.
class TestDlg110 : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void showsTextUntilOk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lines") << QStringLiteral("機種：482\r\nバージョン：1.0.0\r\n\r\n開発：東京①\r\n")
                               << QStringLiteral("機種：482\nバージョン：1.0.0\n\n開発：東京①");
        QTest::newRow("wave dash and half-width kana")
            << QStringLiteral("2007～2031 ﾊﾞｰｼﾞｮﾝ") << QStringLiteral("2007～2031 ﾊﾞｰｼﾞｮﾝ");
        QTest::newRow("empty") << QString() << QString();
    }
    void showsTextUntilOk()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QWidget owner;
        owner.show();
        QString seen;
        bool modal = false;
        // Call_dlg110 returns after OK, so the timer is queued first and runs inside the box's
        // event loop. It has to press OK itself, or the call below would not return.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            modal = dialog->isModal() && dialog->parentWidget() == &owner;
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("versionText")))
                seen = label->text();
            auto* box = dialog->findChild<QDialogButtonBox*>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QCOMPARE(Call_dlg110(&owner, 1, Cp932::encode(text)), 1);
        QVERIFY(modal);
        QCOMPARE(seen, shown);
    }
};

QTEST_MAIN(TestDlg110)
#include "tst_dlg110.moc"
