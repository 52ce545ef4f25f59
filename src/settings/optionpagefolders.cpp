/*
 * Builds two similar blocks of controls, one per folder: a path box, a chooser that writes into it
 * and a button that opens the folder it names. The page keeps no pointers of its own. Each box is
 * handed to the shared fields object under its control name, and the click handlers refer to the
 * choosers object, which must therefore outlive the page.
 */
#include "settings/optionpagefolders.h"

#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/pageutil.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OptionPageFolders::OptionPageFolders(OptionChoosers& choosers, OptionFields& fields, QWidget* parent)
    : QGroupBox(tr("運賃データと放送用データ"), parent)
{
    const QString captions[2] = {tr("運賃データ(*.hy3)のあるフォルダー："),
                                 tr("放送用データ(*****Tp.csv)のあるフォルダー：")};
    const QString browse[2] = {tr("上記運賃データの場所のフォルダを開く"),
                               tr("上記放送用データの場所のフォルダを開く")};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 14, 12, 12);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 2; ++i) {
        // Each block takes four grid rows, so the second has its caption in row 4, box and chooser
        // in 5, browser button in 6 and gap in 7. The stretch on row 8 depends on this count.
        const int row = i * 4;
        grid->addWidget(new QLabel(captions[i], this), row, 0, 1, 2);
        auto* folderBox = new QLineEdit(this);
        fields.adopt(folderBox, indexedName("Text2", i));
        QPushButton* chooser = dotsButton(this);
        chooser->setObjectName(indexedName("Command3", i));
        auto* browser = new QPushButton(browse[i], this);
        browser->setObjectName(indexedName("Command10", i));
        grid->addWidget(folderBox, row + 1, 0);
        grid->addWidget(chooser, row + 1, 1);
        grid->addWidget(browser, row + 2, 0, 1, 2);
        grid->setRowMinimumHeight(row + 3, 18);

        connect(chooser, &QPushButton::clicked, this, [&choosers, folderBox] {
            // An empty string keeps the folder already in the box.
            const QString folder = choosers.GetPathString();
            if (!folder.isEmpty())
                folderBox->setText(folder);
        });
        // The path is read at the click, so a folder typed by hand counts too.
        connect(browser, &QPushButton::clicked, this,
                [&choosers, folderBox] { choosers.openFolder(folderBox->text()); });
    }
    grid->setRowStretch(8, 1);
}
