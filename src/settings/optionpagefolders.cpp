#include "settings/optionpagefolders.h"

#include "settings/optionchoosers.h"
#include "settings/pageutil.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OptionPageFolders::OptionPageFolders(OptionChoosers& choosers, QWidget* parent)
    : QGroupBox(QStringLiteral("運賃データと放送用データ"), parent), m_choosers(choosers)
{
    const QString captions[2] = {QStringLiteral("運賃データ(*.hy3)のあるフォルダー："),
                                 QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー：")};
    const QString browse[2] = {QStringLiteral("上記運賃データの場所をエクスプローラで開く"),
                               QStringLiteral("上記放送用データの場所をエクスプローラで開く")};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 14, 12, 12);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 2; ++i) {
        const int row = i * 4;
        grid->addWidget(new QLabel(captions[i], this), row, 0, 1, 2);
        m_text2[size_t(i)] = new QLineEdit(this);
        m_command3[size_t(i)] = dotsButton(this);
        m_command10[size_t(i)] = new QPushButton(browse[i], this);
        grid->addWidget(m_text2[size_t(i)], row + 1, 0);
        grid->addWidget(m_command3[size_t(i)], row + 1, 1);
        grid->addWidget(m_command10[size_t(i)], row + 2, 0, 1, 2);
        grid->setRowMinimumHeight(row + 3, 18);

        connect(m_command3[size_t(i)], &QPushButton::clicked, this, [this, i] {
            const QString folder = m_choosers.GetPathString();
            if (!folder.isEmpty())
                m_text2[size_t(i)]->setText(folder);
        });
        connect(m_command10[size_t(i)], &QPushButton::clicked, this,
                [this, i] { m_choosers.openFolder(m_text2[size_t(i)]->text()); });
    }
    grid->setRowStretch(8, 1);
}
