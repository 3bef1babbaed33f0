// The failure on the page's banner, repeated beside the row it concerns, in the banner's colour.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Text {
    Layout.fillWidth: true
    visible: text !== ""
    wrapMode: Text.Wrap
    color: Style.systemOrange
    font: Style.detail
}
