// The legend of one key cap: a symbol for the special keys, else the key's label. The spoken name
// comes from the container.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    property int code
    property real size: 13
    property color color: Style.primaryText
    readonly property string symbolName: Format.keySymbol(code)

    implicitWidth: symbolName !== "" ? symbol.width : label.implicitWidth
    implicitHeight: symbolName !== "" ? symbol.height : label.implicitHeight
    Accessible.ignored: true

    SymbolIcon {
        id: symbol
        objectName: "keySymbol"
        anchors.centerIn: parent
        visible: root.symbolName !== ""
        name: root.symbolName
        size: root.size
        color: root.color
    }

    Text {
        id: label
        objectName: "keyText"
        anchors.centerIn: parent
        visible: root.symbolName === ""
        text: visible ? Format.keyText(root.code) : ""
        color: root.color
        font: Style.sized(Style.bodyMedium, root.size)
    }
}
