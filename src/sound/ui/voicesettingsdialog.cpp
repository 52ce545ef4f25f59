/*
 * Shows the engine's voice in a form and gives it back on OK. The widgets hold the state:
 * setChosen() fills them and chosen() reads them, both for the test button and for accept(). A
 * test speaks with the values on screen without storing them through setSettings().
 */
#include "voicesettingsdialog.h"

#include "sound/espeakspeechengine.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* spinBox(int min, int max, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // A new QSpinBox ends at 99, so the range must be set before a value such as the rate 175,
    // which would be cut.
    box->setRange(min, max);
    return box;
}

} // namespace

QString VoiceSettingsDialog::testText()
{
    return QStringLiteral("次は市役所前です。");
}

VoiceSettingsDialog::VoiceSettingsDialog(EspeakSpeechEngine& engine, QWidget* parent, const QString& caption)
    : QDialog(parent), m_engine(engine), m_variant(new QComboBox(this)),
      m_rate(spinBox(VoiceSettings::MinRate, VoiceSettings::MaxRate, this)),
      m_pitch(spinBox(0, VoiceSettings::MaxPitch, this)),
      m_volume(spinBox(0, VoiceSettings::MaxVolume, this)), m_test(new QPushButton(tr("テスト"), this))
{
    setWindowTitle(caption.isEmpty() ? tr("音声の調節") : caption);
    // Row 0 carries an empty variant, the plain voice; setChosen() falls back to this row.
    m_variant->addItem(tr("標準"), QString());
    for (const QString& name : engine.variants())
        m_variant->addItem(name, name);

    auto* form = new QFormLayout;
    form->addRow(tr("声の種類："), m_variant);
    form->addRow(tr("速さ："), m_rate);
    form->addRow(tr("高さ："), m_pitch);
    form->addRow(tr("音量："), m_volume);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With ActionRole a click on the test button neither accepts nor rejects, so the dialog stays
    // open.
    buttons->addButton(m_test, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_test, &QPushButton::clicked, this, [this] { m_engine.speakWith(testText(), chosen()); });
    // Both OK and Cancel end in finished(), so a test still being spoken stops either way.
    connect(this, &QDialog::finished, this, [this] { m_engine.stop(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Comes after the variants are added, because the stored one is looked up among the rows.
    setChosen(engine.settings());
}

VoiceSettings VoiceSettingsDialog::chosen() const
{
    VoiceSettings v;
    v.variant = m_variant->currentData().toString();
    v.rate = m_rate->value();
    v.pitch = m_pitch->value();
    v.volume = m_volume->value();
    return v;
}

void VoiceSettingsDialog::setChosen(const VoiceSettings& settings)
{
    const VoiceSettings v = settings.clamped();
    const int index = m_variant->findData(v.variant);
    // findData() gives -1 for a variant the engine does not list. The plain voice is then shown,
    // and OK would store that.
    m_variant->setCurrentIndex(index >= 0 ? index : 0);
    m_rate->setValue(v.rate);
    m_pitch->setValue(v.pitch);
    m_volume->setValue(v.volume);
}

void VoiceSettingsDialog::accept()
{
    // The voice is handed over before the base class closes the dialog and emits finished().
    m_engine.setSettings(chosen());
    QDialog::accept();
}

void VoiceSettingsDialog::showModal(EspeakSpeechEngine& engine, QObject* owner, const QString& caption)
{
    // The cast gives null for a null owner or one that is no widget, and the dialog then has no
    // parent. exec() returns once it is closed, so it can live on the stack.
    VoiceSettingsDialog dialog(engine, qobject_cast<QWidget*>(owner), caption);
    dialog.exec();
}
