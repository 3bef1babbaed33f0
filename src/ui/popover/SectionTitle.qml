// The caption that opens a popover section: upper case, small, spaced, muted.
import QtQuick
import Plinkhaven.Ui

Text {
    property string title

    text: title.toUpperCase()
    color: Qt.rgba(Style.muted.r, Style.muted.g, Style.muted.b, 0.75)
    font: Style.overline
}
