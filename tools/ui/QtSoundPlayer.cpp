/*
 * Plays wave and MP3 files through Qt Multimedia and hands each caller's finished callback to the
 * event loop once its sound ends or fails. One wave plays at a time in a QSoundEffect, with a
 * single-shot deadline taken from the file's header. Each MP3 path has its own QMediaPlayer,
 * output and deadline timer, kept in m_mp3s. EndWave and EndMp3 tear the sounds down, and each
 * passes its pending callback to Post.
 */
#include "tools/ui/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "app/ui/kit/LocalPath.h"
#include "tools/SoundFileName.h"
#include "tools/WaveFileInfo.h"

namespace {

// A sound effect still loading cannot be deleted without waiting for its loader: it goes once it
// has loaded.
void Retire(QSoundEffect* pEffect) {
  // Its connections go first, so a stopped or failed effect no longer calls EndWave.
  pEffect->disconnect();
  pEffect->stop();
  if (pEffect->status() == QSoundEffect::Loading)
    QObject::connect(pEffect, &QSoundEffect::statusChanged, pEffect, &QObject::deleteLater);
  else
    pEffect->deleteLater();
}

}  // namespace

QtSoundPlayer::QtSoundPlayer(QObject* pParent) : QObject(pParent) {
  // The deadline ends a wave whose playingChanged never reports the end.
  m_waveDeadline.setSingleShot(true);
  connect(&m_waveDeadline, &QTimer::timeout, this, &QtSoundPlayer::EndWave);
}

QtSoundPlayer::~QtSoundPlayer() {
  // Callbacks still pending are dropped here, not posted.
  if (m_pWave) Retire(m_pWave);
  // The players were created with this as parent, so stopping them here is enough and Qt deletes
  // them with this object.
  for (auto& [path, mp3] : m_mp3s) mp3.pPlayer->stop();
}

bool QtSoundPlayer::CanPlayMp3() {
  // Without an output device or an MP3 decoder in the Qt backend, every MP3 is unplayable.
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  const QList<QMediaFormat::AudioCodec> codecs = QMediaFormat().supportedAudioCodecs(QMediaFormat::Decode);
  return codecs.contains(QMediaFormat::AudioCodec::MP3);
}

SoundPlayer::Result QtSoundPlayer::Play(const std::string& path, bool bInterrupt, Finished onFinished) {
  switch (SoundFileName::KindOf(path)) {
    case SoundFileName::Kind::Wave:
      return PlayWave(FromLocal(path), bInterrupt, std::move(onFinished));
    case SoundFileName::Kind::Mp3:
      return PlayMp3(FromLocal(path), std::move(onFinished));
    case SoundFileName::Kind::Other:
      break;
  }
  return Result::Unplayable;
}

SoundPlayer::Result QtSoundPlayer::PlayWave(const QString& path, bool bInterrupt, Finished onFinished) {
  // The header is checked before the current wave is touched, so an unplayable file never
  // interrupts a wave that is playing.
  const auto info = WaveFileInfo::Read(ToLocal(path));
  if (!info) return Result::Unplayable;
  if (m_pWave) {
    if (!bInterrupt) return Result::Busy;
    // Ending the old wave posts its callback before the new callback is stored.
    EndWave();
  }
  auto* pEffect = new QSoundEffect(this);
  m_pWave = pEffect;
  m_waveFinished = std::move(onFinished);
  // Both handlers compare with m_pWave, so a late signal from a retired effect cannot end the wave
  // that replaced it.
  connect(pEffect, &QSoundEffect::playingChanged, this, [this, pEffect] {
    if (pEffect == m_pWave && !pEffect->isPlaying()) EndWave();
  });
  connect(pEffect, &QSoundEffect::statusChanged, this, [this, pEffect] {
    if (pEffect == m_pWave && pEffect->status() == QSoundEffect::Error) EndWave();
  });
  pEffect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  pEffect->play();
  // The duration is capped at an hour before kEndMarginMs is added, keeping the int in range; the
  // wave ends at this deadline even if no signal arrives.
  m_waveDeadline.start(static_cast<int>(std::min<uint64_t>(info->DurationMs(), 3600000)) + kEndMarginMs);
  return Result::Started;
}

void QtSoundPlayer::EndWave() {
  if (!m_pWave) return;
  m_waveDeadline.stop();
  // std::exchange leaves m_pWave and m_waveFinished empty, so a second EndWave from a late signal
  // returns at once.
  Retire(std::exchange(m_pWave, nullptr));
  Post(std::exchange(m_waveFinished, nullptr));
}

SoundPlayer::Result QtSoundPlayer::PlayMp3(const QString& path, Finished onFinished) {
  if (!QFileInfo(path).isFile() || !CanPlayMp3()) return Result::Unplayable;
  auto it = m_mp3s.find(path);
  if (it != m_mp3s.end()) {
    // Again from its beginning; whoever waited for its end has it now.
    Post(std::exchange(it->second.finished, std::move(onFinished)));
    QMediaPlayer* pPlayer = it->second.pPlayer;
    pPlayer->setPosition(0);
    pPlayer->play();
    const qint64 ms = pPlayer->duration();
    // A known duration sets the full deadline; otherwise kMp3StartMs holds until durationChanged
    // sets it.
    it->second.pDeadline->start(ms > 0 ? static_cast<int>(std::min<qint64>(ms, 3600000)) + kEndMarginMs : kMp3StartMs);
    return Result::Started;
  }
  Mp3 mp3;
  mp3.pPlayer = new QMediaPlayer(this);
  // The output and the timer are children of the player, so deleting the player removes them too.
  mp3.pOutput = new QAudioOutput(mp3.pPlayer);
  mp3.pDeadline = new QTimer(mp3.pPlayer);
  mp3.finished = std::move(onFinished);
  mp3.pDeadline->setSingleShot(true);
  mp3.pPlayer->setAudioOutput(mp3.pOutput);
  // The handlers capture the path rather than the entry, since EndMp3 looks the path up and
  // returns when the entry is gone.
  connect(mp3.pDeadline, &QTimer::timeout, this, [this, path] { EndMp3(path); });
  connect(mp3.pPlayer, &QMediaPlayer::mediaStatusChanged, this, [this, path](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) EndMp3(path);
  });
  connect(mp3.pPlayer, &QMediaPlayer::errorOccurred, this, [this, path] { EndMp3(path); });
  QTimer* pDeadline = mp3.pDeadline;
  // A duration learned after loading replaces the start deadline with the sound's length plus the
  // margin.
  connect(mp3.pPlayer, &QMediaPlayer::durationChanged, this, [pDeadline](qint64 ms) {
    if (ms > 0) pDeadline->start(static_cast<int>(std::min<qint64>(ms, 3600000)) + kEndMarginMs);
  });
  QMediaPlayer* pPlayer = mp3.pPlayer;
  // The entry is stored before setSource and play, so an end or error signalled during them finds
  // it.
  m_mp3s.emplace(path, std::move(mp3));
  pPlayer->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  pPlayer->play();
  pDeadline->start(kMp3StartMs);
  return Result::Started;
}

void QtSoundPlayer::EndMp3(const QString& path) {
  const auto it = m_mp3s.find(path);
  if (it == m_mp3s.end()) return;
  // The entry is moved out and erased first, so a re-entrant EndMp3 for the same path returns at
  // once.
  Mp3 mp3 = std::move(it->second);
  m_mp3s.erase(it);
  // Disconnecting from this drops the handlers, so stop() raises no further EndMp3.
  mp3.pPlayer->disconnect(this);
  mp3.pDeadline->stop();
  mp3.pPlayer->stop();
  // deleteLater is used because this may run inside one of the player's own signals.
  mp3.pPlayer->deleteLater();
  Post(std::move(mp3.finished));
}

void QtSoundPlayer::Post(Finished finished) {
  // Queued, so a callback never runs inside Play or a signal handler, and it may start another
  // sound.
  if (finished) QMetaObject::invokeMethod(this, std::move(finished), Qt::QueuedConnection);
}
