// The line that says why Keystrokes shows typed text as "•", with the link to the help page; the
// same words wherever the Keystrokes style is picked. Shown only while password fields cannot be told apart.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Text {
    id: root

    required property AppState state

    visible: !root.state.passwordFieldsRecognised
    text: "Password fields aren't recognised, so Keystrokes shows typed text as \u2022. "
          + "<a href=\"help\">Turn on accessibility</a>"
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    color: Style.secondaryText
    linkColor: Style.accent
    font: Style.detail
    onLinkActivated: root.state.openPermissionSettings()

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
