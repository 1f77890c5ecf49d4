#pragma once
// The program's sound player on Qt Multimedia, installed by the application at start-up: wave
// files through QSoundEffect, MP3 files through QMediaPlayer with an audio output.
//
// Qt's decoders are kept from what would hang or crash them: a wave file goes to QSoundEffect
// only when WaveFileInfo finds it whole and plain (a file cut short would hold its loader, and
// the window with it, for ever); an MP3 plays only where there is an audio output and a decoder
// for MP3 (a media player without them can crash). What is refused is Unplayable.
//
// Every sound ends, also where no device ever reports an end (a machine without sound): a wave
// at the latest kEndMarginMs after its length, an MP3 kEndMarginMs after its length is known
// (kMp3StartMs when it never is). A machine without a sound device thus runs as one with it and
// is silent. User-interface thread only.

#include <QObject>
#include <QString>
#include <QTimer>
#include <map>

#include "platform/SoundPlayer.h"

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

class QtSoundPlayer : public QObject, public SoundPlayer {
  Q_OBJECT

public:
  static constexpr int kEndMarginMs = 2000;
  static constexpr int kMp3StartMs = 10000;

  explicit QtSoundPlayer(QObject* pParent = nullptr);
  ~QtSoundPlayer() override;

  Result Play(const std::string& path, bool bInterrupt, Finished onFinished) override;
  bool IsPlaying() const override { return m_pWave != nullptr; }

  // Whether an MP3 can be played here now: an audio output and an MP3 decoder.
  static bool CanPlayMp3();

private:
  struct Mp3 {
    QMediaPlayer* pPlayer = nullptr;
    QAudioOutput* pOutput = nullptr;
    QTimer* pDeadline = nullptr;
    Finished finished;
  };

  Result PlayWave(const QString& path, bool bInterrupt, Finished onFinished);
  Result PlayMp3(const QString& path, Finished onFinished);
  // The wave that plays has ended (or is stopped): it goes, its handler runs from the event loop.
  void EndWave();
  void EndMp3(const QString& path);
  // Runs a finished handler once this call has returned.
  void Post(Finished finished);

  QSoundEffect* m_pWave = nullptr;
  Finished m_waveFinished;
  QTimer m_waveDeadline;
  std::map<QString, Mp3> m_mp3s;  // by path: the same file again starts again from its beginning
};
