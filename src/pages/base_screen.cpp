/*
 * Lays out the main screen: a fixed sidebar with user header and menu on the left, one page at a
 * time on the right. The selection lives in the SidebarProvider; when it reports a change, the
 * header is refreshed and the page for the selected index replaces the old one. A change in the
 * AuthProvider refreshes the header only. The sidebar has to be built before the signals are
 * connected, because the menu and the header labels are created there.
 */
#include "pages/base_screen.h"

#include "domain/services/shared_preferences_service.h"
#include "pages/exit_dialog.h"
#include "pages/laporan/report_page.h"
#include "pages/page_slots.h"
#include "pages/sidebar_menu.h"
#include "platform/screen_util.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"
#include "provider/sidebar_provider.h"
#include "utility/constant.h"
#include "utility/helper.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace
{
const QColor avatarBackground(0xFF, 0xEB, 0x3B);

// The shipped avatar picture inside a yellow circle.
QPixmap roundAvatar(int diameter)
{
    // The pixmap is sized in device pixels but painted in logical ones: a diameter of 44 at ratio
    // 2 gives 88x88 pixels, so the avatar stays sharp on scaled displays.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap avatar(QSize(diameter, diameter) * ratio);
    avatar.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined content; this leaves the corners outside the circle
    // transparent.
    avatar.fill(Qt::transparent);
    QPainter painter(&avatar);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, diameter, diameter));
    // Set before both drawing steps, so the square picture is cut to the circle as well.
    painter.setClipPath(circle);
    painter.fillPath(circle, avatarBackground);
    painter.drawPixmap(QRect(0, 0, diameter, diameter),
                       QPixmap(QStringLiteral(":/assets/images/avatar.png")));
    return avatar;
}

QLabel *plainLabel(const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // A label guesses the format by default, and a user ID that looks like markup would be
    // rendered instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}
} // namespace

BaseScreen::BaseScreen(QWidget *parent)
    : QWidget(parent), m_auth(Providers::get<AuthProvider>()), m_sidebar(Providers::get<SidebarProvider>())
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget *sidebar = buildSidebar();
    auto *pageArea = new QWidget(this);
    m_pageArea = new QVBoxLayout(pageArea);
    m_pageArea->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sidebar);
    row->addWidget(pageArea, 1);
    // The page area was created later and so lies above its sibling; without this it would cover
    // the sidebar's shadow.
    sidebar->raise();

    connect(&m_auth, &AuthProvider::changed, this, &BaseScreen::refreshHeader);
    // Slots run in the order they were connected, so the header is refreshed before the page is
    // swapped.
    connect(&m_sidebar, &SidebarProvider::changed, this, &BaseScreen::refreshHeader);
    connect(&m_sidebar, &SidebarProvider::changed, this, &BaseScreen::showSelectedPage);
    connect(m_menu, &SidebarMenu::exitRequested, this, &BaseScreen::openExitDialog);
    // The first state is shown by calling both slots directly, without waiting for a signal.
    refreshHeader();
    showSelectedPage();
}

QWidget *BaseScreen::buildSidebar()
{
    auto *sidebar = new QScrollArea(this);
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setFixedWidth(qRound(ScreenUtil::w(120)));
    sidebar->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area, which matters as the horizontal bar is
    // off.
    sidebar->setWidgetResizable(true);
    sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the sidebar's scroll area nor its bar takes the keyboard focus, so scrolling here
    // does not pull it from the page.
    sidebar->setFocusPolicy(Qt::NoFocus);
    sidebar->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    sidebar->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: #c4c4c4; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // Raised above the page area.
    auto *shadow = new QGraphicsDropShadowEffect(sidebar);
    shadow->setBlurRadius(14);
    shadow->setOffset(2, 0);
    shadow->setColor(QColor(0, 0, 0, 60));
    sidebar->setGraphicsEffect(shadow);

    auto *content = new QWidget(sidebar);
    content->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(ScreenUtil::h(6)), 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(qRound(ScreenUtil::w(6)), 0, qRound(ScreenUtil::w(4)),
                               qRound(ScreenUtil::h(5)));
    header->setSpacing(qRound(ScreenUtil::w(4)));
    auto *avatar = new QLabel(content);
    const int diameter = qRound(ScreenUtil::w(22));
    // The label and the pixmap use the same rounded diameter, so the avatar is neither cut nor
    // padded.
    avatar->setFixedSize(diameter, diameter);
    avatar->setPixmap(roundAvatar(diameter));
    header->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    m_userLabel = plainLabel(Constant::sansTitleMenu(), content);
    m_userLabel->setObjectName(QStringLiteral("headerUser"));
    m_syncLabel = plainLabel(Constant::sansSubTitleMenu(), content);
    m_syncLabel->setObjectName(QStringLiteral("headerSync"));
    QPalette grey = m_syncLabel->palette();
    grey.setColor(QPalette::WindowText, Constant::grey());
    m_syncLabel->setPalette(grey);
    lines->addWidget(m_userLabel);
    lines->addWidget(m_syncLabel);
    header->addLayout(lines, 1);
    column->addLayout(header);

    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    column->addWidget(divider);

    m_menu = new SidebarMenu(m_sidebar, this, content);
    column->addWidget(m_menu, 1);
    // Comes after the content has its layout, as QScrollArea requires; the scroll area owns the
    // content from here on.
    sidebar->setWidget(content);
    return sidebar;
}

void BaseScreen::refreshHeader()
{
    // The session's user: also right when the program started on a stored session.
    m_userLabel->setText(SharedPreferencesService().getUserID());
    // Set anew on each call, so choosing a menu entry updates this line too.
    m_syncLabel->setText(QStringLiteral("Last synch data ") + Helper::getTime());
}

void BaseScreen::showSelectedPage()
{
    const int index = m_sidebar.selectedIndex();
    // Asked for before the early return, so it happens on every change, whether or not a new page
    // is built.
    const std::optional<DayRange> period = m_sidebar.takePeriod();
    // On the first call there is no page yet, so one is built whatever the stored index says.
    if (m_page && index == m_shownIndex) return;
    if (m_page) {
        m_pageArea->removeWidget(m_page);
        // Leaving the layout does not hide a widget, and deleteLater acts only once control is
        // back in the event loop; until then the old page would stay visible. Deferred deletion
        // also lets a change that began inside the page finish first.
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = createSlotPage(index);
    // A blank widget stands in for an index without a page, so m_page is never null below.
    if (!m_page) m_page = new QWidget;
    // The cast gives null for other kinds of page, and the period is set before the page enters
    // the layout.
    if (auto *report = qobject_cast<ReportPage *>(m_page); report && period) report->showPeriod(*period);
    // Adding it to the layout makes the page area its parent and so its owner.
    m_pageArea->addWidget(m_page);
    m_shownIndex = index;
}

void BaseScreen::openExitDialog()
{
    ExitDialog::open(this);
}
