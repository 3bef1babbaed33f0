// A thin divider between groups of menu rows.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

MenuSeparator {
    topPadding: 3
    bottomPadding: 3
    contentItem: Rectangle {
        implicitWidth: 160
        implicitHeight: 1
        color: Style.border
    }
}
