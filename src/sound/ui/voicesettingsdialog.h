#pragma once

#include "sound/voicesettings.h"

#include <QDialog>

class EspeakSpeechEngine;
class QComboBox;
class QSpinBox;
class QPushButton;

// "音声の調節": voice variant, rate, pitch and volume of the speech engine, with a test button.
// OK hands the voice to the engine, which keeps it; Cancel leaves the engine as it was.
class VoiceSettingsDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit VoiceSettingsDialog(EspeakSpeechEngine& engine, QWidget* parent = nullptr,
                                 const QString& caption = QString());

    VoiceSettings chosen() const;
    void setChosen(const VoiceSettings& settings);

    QComboBox* variantBox() const { return m_variant; }
    QSpinBox* rateBox() const { return m_rate; }
    QSpinBox* pitchBox() const { return m_pitch; }
    QSpinBox* volumeBox() const { return m_volume; }
    QPushButton* testButton() const { return m_test; }

    static QString testText(); // "次は市役所前です。"

    void accept() override;

    // For EspeakSpeechEngine::setSettingsDialog: a modal dialog over owner when it is a widget.
    static void showModal(EspeakSpeechEngine& engine, QObject* owner, const QString& caption);

  private:
    EspeakSpeechEngine& m_engine;
    QComboBox* m_variant;
    QSpinBox* m_rate;
    QSpinBox* m_pitch;
    QSpinBox* m_volume;
    QPushButton* m_test;
};
