// The sound player on Qt Multimedia with a real short wave file shipped with the tests, on
// whatever this machine has for sound (no device at all is fine): a wave starts, holds the turn
// and ends; files the decoders must not see are refused at once and hang nothing.

#include <QElapsedTimer>
#include <QtTest>
#include <string>

#include "tests/support/TempWorkDir.h"
#include "tools/ui/QtSoundPlayer.h"

namespace {

const std::string kBeep = std::string(TYRNA_SOURCE_DIR) + "/tests/tools/data/beep.wav";
// The beep is 100 ms long: it ends by then on a machine with sound, and by the player's margin
// without one; the rest is room for a loaded machine.
constexpr int kEndsWithinMs = 100 + QtSoundPlayer::kEndMarginMs + 20000;
// A call that waited on a decoder's loader would not return at all (a cut wave holds it for
// ever); a call that returns takes a few milliseconds, and the rest is room for a loaded machine.
constexpr int kReturnsWithinMs = 20000;

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono): about a second.
std::string SilentMp3() {
  std::string frame = "\xFF\xFB\x90\xC0";
  frame.resize(417, '\0');
  std::string mp3;
  for (int i = 0; i < 40; ++i) mp3 += frame;
  return mp3;
}

}  // namespace

class TestQtSoundPlayer : public QObject {
  Q_OBJECT

private slots:
  void AWaveStartsHoldsTheTurnAndEnds() {
    QtSoundPlayer player;
    int ended = 0;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(player.Play(kBeep, false, [&] { ++ended; }), SoundPlayer::Result::Started);
    QVERIFY(clock.elapsed() < kReturnsWithinMs);
    QVERIFY(player.IsPlaying());
    QCOMPARE(ended, 0);
    QCOMPARE(player.Play(kBeep, false, [&] { ended += 100; }), SoundPlayer::Result::Busy);
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, kEndsWithinMs);
    QVERIFY(!player.IsPlaying());

    // Interrupting: the wave that played ends (its handler runs), the new one plays.
    QCOMPARE(player.Play(kBeep, false, [&] { ended += 10; }), SoundPlayer::Result::Started);
    QCOMPARE(player.Play(kBeep, true, [&] { ended += 100; }), SoundPlayer::Result::Started);
    QVERIFY(player.IsPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(ended, 111, kEndsWithinMs);
    QVERIFY(!player.IsPlaying());
  }

  // Each of these is refused at once, never reaching a decoder; a wave cut short or not a wave at
  // all would otherwise hold the window for ever.
  void FilesTheDecodersMustNotSeeAreRefused() {
    TempWorkDir dir;
    const QByteArray beep = [] {
      QFile file(QString::fromStdString(kBeep));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(beep.size() > 44);
    WriteFileBytes("cut.wav", beep.left(beep.size() - 10).toStdString());
    WriteFileBytes("text.wav", "not a wave");
    WriteFileBytes("beep.ogg", beep.toStdString());
    MakeFolder("folder.wav");
    QtSoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    for (const char* name : {"cut.wav", "text.wav", "beep.ogg", "folder.wav", "missing.wav", "missing.mp3", ""})
      QVERIFY2(player.Play(dir.Path() + "/" + name, false, [] { QFAIL("no end for a sound never started"); }) ==
                   SoundPlayer::Result::Unplayable,
               name);
    QVERIFY(!player.IsPlaying());
    QVERIFY(clock.elapsed() < kReturnsWithinMs);
    QTest::qWait(50);
  }

  // An MP3 plays beside a wave where the machine can play one, and ends; elsewhere it is refused.
  void AnMp3PlaysBesideAWaveOrIsRefused() {
    TempWorkDir dir;
    WriteFileBytes("silence.mp3", SilentMp3());
    QtSoundPlayer player;
    int ended = 0;
    QCOMPARE(player.Play(kBeep, false, [&] { ++ended; }), SoundPlayer::Result::Started);
    const SoundPlayer::Result result = player.Play(dir.Path() + "/silence.mp3", false, [&] { ended += 10; });
    QCOMPARE(result, QtSoundPlayer::CanPlayMp3() ? SoundPlayer::Result::Started : SoundPlayer::Result::Unplayable);
    const int expected = result == SoundPlayer::Result::Started ? 11 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(ended, expected, QtSoundPlayer::kMp3StartMs + kEndsWithinMs);
  }
};

QTEST_MAIN(TestQtSoundPlayer)
#include "tst_QtSoundPlayer.moc"
