#pragma once

#include "app/window_presenter.h"
#include "core/overlay_host.h"
#include "platform/fonts.h"
#include "platform/screen_util.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A bare 1366 x 720 window that hosts side sheets and dialogs, with a column for the controls
// under test.
class KitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fonts::registerAll();
        ScreenUtil::setWindowSize(QSize(1366, 720));
        window = std::make_unique<QWidget>();
        window->resize(1366, 720);
        column = new QVBoxLayout(window.get());
        OverlayHost::setWidget(window.get());
        ScreenPresenter::install(&presenter);
    }

    void TearDown() override
    {
        ScreenPresenter::install(nullptr);
        OverlayHost::setWidget(nullptr);
        window.reset();
        QApplication::processEvents();
    }

    // Adds `widget` to the window and shows the window.
    template <class W> W *place(W *widget)
    {
        column->addWidget(widget);
        showWindow();
        return widget;
    }

    void showWindow()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    WindowPresenter presenter;
    std::unique_ptr<QWidget> window;
    QVBoxLayout *column = nullptr;
};
