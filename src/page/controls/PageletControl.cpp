/*
 * Decodes a pagelet into the ids of its named parts, the place of its floating button and its
 * background color. It then passes the drawer ids to the scaffold base, which syncs the drawers
 * with their "open" attributes after the frame.
 */
#include "PageletControl.h"

#include "PageTypes.h"
#include "decode/Attributes.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "theme/ControlStyles.h"

namespace torvo {

TORVO_REGISTER_CONTROL(PageletControl, "qrc:/torvo/page/PageletControl.qml", "pagelet")

std::optional<QString> PageletControl::decode() {
    logBuild("Pagelet");
    const Control& c = control();
    m_bodyId = contentId("content");
    // Only app bars of the two app bar types take the app bar's place.
    m_appBarId.clear();
    // The first visible child named "appbar" with one of the two types wins. A child named
    // "appbar" of any other type leaves the app bar slot empty.
    for (const ControlPtr& child : children())
        if (child->isVisible() && child->name == "appbar" &&
            (child->type == "appbar" || child->type == "cupertinoappbar")) {
            m_appBarId = QString::fromStdString(child->id);
            break;
        }
    // A navigation bar takes the bottom slot first; a bottom app bar is used only when no
    // "navigationbar" part resolves.
    m_bottomBarId = contentId("navigationbar");
    if (m_bottomBarId.isEmpty())
        m_bottomBarId = contentId("bottomappbar");
    m_bottomSheetId = contentId("bottomsheet");
    m_fabId = contentId("floatingactionbutton");
    auto location = c.attrString("floatingactionbuttonlocation");
    const FloatingActionButtonLocation fab =
        parseFloatingActionButtonLocation(location ? AttrText(*location) : AttrText());
    m_fabLocation = QString::fromStdString(fab.name);
    m_fabOffset = fab.offset.value_or(QPointF());
    Result<std::optional<Color>> bg = parseColor(c, "bgcolor", pageColorScheme(item()));
    if (auto error = firstError(bg))
        return error;
    m_bgcolor = *bg ? (*bg)->toQColor() : QColor();
    setDrawers(contentId("drawer"), contentId("enddrawer"));
    // Views are notified before the content check. A pagelet without content still publishes its
    // other parts while it returns the error box.
    emit pageletChanged();
    if (m_bodyId.isEmpty())
        return errorBox(QStringLiteral("Pagelet.content must be provided and visible"));
    return std::nullopt;
}

} // namespace torvo
