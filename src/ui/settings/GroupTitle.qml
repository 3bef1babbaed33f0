// The heading above a card, as written (no change of case).
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Text {
    Layout.fillWidth: true
    topPadding: 8
    wrapMode: Text.Wrap
    color: Style.muted
    font: Style.bodyStrong
}
