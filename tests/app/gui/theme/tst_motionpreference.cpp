/*
 * Checks how MotionPreference weighs an environment variable against the desktop's animations key.
 * Each data row sets both inputs, then reads the desktop value and the final answer. The memory
 * backend has to be chosen before the first settings object exists, since GLib picks its default
 * backend once per process.
 */
#include "gui/theme/MotionPreference.h"

#include <QTest>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

// Reduce motion: the environment's override, else the desktop's animations setting. The settings
// live in GLib's in-memory backend, so the person's own settings are never read or written.
class TestMotionPreference : public QObject {
    Q_OBJECT

    static void setDesktopAnimations(bool enabled) {
        // g_settings_new aborts the process when the schema is missing, so this may run only after
        // initTestCase has found it.
        GSettings* settings = g_settings_new("org.gnome.desktop.interface");
        QVERIFY(g_settings_set_boolean(settings, "enable-animations", enabled ? TRUE : FALSE));
        g_object_unref(settings);
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("GSETTINGS_BACKEND", "memory");
        // An empty optional means there is no setting to read; skipping here skips all the tests.
        if (!MotionPreference::desktopAnimationsEnabled())
            QSKIP("The desktop interface schema is not installed here.");
    }

    void reduceMotion_data() {
        QTest::addColumn<QByteArray>("override");
        QTest::addColumn<bool>("animations");
        QTest::addColumn<bool>("expected");
        QTest::newRow("desktop animates") << QByteArray() << true << false;
        QTest::newRow("desktop without animations") << QByteArray() << false << true;
        QTest::newRow("override on, desktop animates") << QByteArray("1") << true << true;
        QTest::newRow("override off, desktop without animations") << QByteArray("0") << false << false;
        // Only "1" and "0" are shown to override. "yes" is neither, so animations off still gives
        // reduced motion.
        QTest::newRow("unknown override follows the desktop") << QByteArray("yes") << false << true;
    }

    void reduceMotion() {
        QFETCH(QByteArray, override);
        QFETCH(bool, animations);
        QFETCH(bool, expected);
        // A null array stands for an unset variable, which differs from one set to "0".
        if (override.isNull())
            qunsetenv("QUORVANE_REDUCE_MOTION");
        else
            qputenv("QUORVANE_REDUCE_MOTION", override);
        setDesktopAnimations(animations);
        // The desktop value is read back unchanged whatever the override says; only reduceMotion()
        // combines the two.
        QCOMPARE(MotionPreference::desktopAnimationsEnabled(), std::optional<bool>(animations));
        QCOMPARE(MotionPreference::reduceMotion(), expected);
    }

    // Runs after each data row, so an override cannot leak into the next one.
    void cleanup() { qunsetenv("QUORVANE_REDUCE_MOTION"); }
};

QTEST_GUILESS_MAIN(TestMotionPreference)
#include "tst_motionpreference.moc"
