// The first-run welcome window: the page dots, one page at a time (introduction, keyboard access,
// and where to find Plinkhaven) and the buttons. A fixed 460 × 570 canvas; every element is
// placed by its centre. A window lowered to fit a small screen shows the canvas scaled down whole.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Rectangle {
    id: root

    required property AppState state
    required property int initialPage

    signal finish()

    width: 460
    height: 570
    implicitWidth: 460
    implicitHeight: 570
    color: Style.background

    WelcomeModel {
        id: welcome
        seams: AppStateSeams {
            state: root.state
        }
        initialPage: root.initialPage
        onFinished: root.finish()
        // Each page opens with its main button focused, so Return goes on.
        onPageChanged: primary.forceActiveFocus()
    }

    Component.onCompleted: primary.forceActiveFocus()

    Item {
        objectName: "welcome.canvas"
        anchors.centerIn: parent
        width: 460
        height: 570
        scale: Math.min(1, root.width / width, root.height / height)

        // Page dots.
        Row {
            x: 405 - width / 2
            y: 51 - height / 2
            spacing: 6

            Repeater {
                model: welcome.dots

                Rectangle {
                    id: dot
                    required property int index
                    required property bool modelData
                    objectName: "welcome.dot." + dot.index
                    width: dot.modelData ? 17 : 6
                    height: 6
                    radius: 3
                    color: Qt.rgba(1, 1, 1, dot.modelData ? 0.9 : 0.12)
                }
            }
        }

        // Only the current page is made: the others' pictures and texts would only delay the first frame.
        Loader {
            anchors.fill: parent
            sourceComponent: welcome.pageKind === WelcomeModel.Intro ? introPage
                : welcome.pageKind === WelcomeModel.Permission ? permissionPage : donePage
        }

        // Button row.
        Item {
            x: 230 - width / 2
            y: 535 - height / 2
            width: 388
            height: primary.height

            PButton {
                id: back
                objectName: "welcome.back"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: welcome.page > 0
                text: "Back"
                onClicked: welcome.back()
            }

            PButton {
                id: primary
                objectName: "welcome.primary"
                anchors.right: parent.right
                prominent: true
                text: welcome.primaryLabel
                onClicked: welcome.pressPrimary()
                // Alone on the first page, Tab leaves the focus here; its ring shows where it is.
                Keys.onTabPressed: (event) => {
                    event.accepted = !back.visible;
                    if (!event.accepted)
                        return;
                    // Focusing the focused item again changes nothing: let go first.
                    focus = false;
                    forceActiveFocus(Qt.TabFocusReason);
                }
            }
        }
    }

    // The linter of Qt 6.4 takes the ids below for unqualified names inside these components.
    // qmllint disable unqualified
    Component {
        id: introPage

        WelcomeIntroPage {
            state: root.state
            model: welcome
        }
    }
    Component {
        id: permissionPage

        WelcomePermissionPage {
            model: welcome
        }
    }
    Component {
        id: donePage

        WelcomeDonePage {
            model: welcome
        }
    }
    // qmllint enable unqualified
}
