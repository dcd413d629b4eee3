#pragma once

#include "support/fake_server.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class DropdownBase;
class MyApp;
class MainWindow;

// A whole program against a fresh fake server: the window, the state holders and an empty
// session store. Each test starts from a clean state.
class AppFixture : public ::testing::Test
{
protected:
    AppFixture();
    ~AppFixture() override;
    void SetUp() override;
    void TearDown() override;

    MainWindow &window() const;
    // Starts the program again and shows its main window at the design size, active; false when
    // the window never became active.
    bool restartInActiveWindow();
    // Waits (bounded) until `condition` holds, processing events meanwhile.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Waits until a toast with exactly this text is on screen.
    static bool waitForToast(const QString &text, int timeoutMs = 5000);
    static QStringList toasts();
    // Opens the drop-down's menu, waits until its list holds `text`, and clicks that entry.
    static void choose(DropdownBase *dropdown, const QString &text);
    // Aims the client at a local port nobody listens on (a server that is down).
    static void pointAtAClosedPort();
    // Every session key reads "-".
    static void expectNoSession();
    // Stores a logged-in session with this token.
    static void storeSession(const QString &token = QStringLiteral("token-1"));

    std::unique_ptr<FakeServer> server;
    std::unique_ptr<MyApp> app;
};
