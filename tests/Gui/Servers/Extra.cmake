if(TARGET host_ServerDialogsTest)
    # The tests must never reach this computer's own Avahi, and the D-Bus library reads the address only once.
    # It is not in the build folder because the path of a socket must be short.
    string(MD5 unique ${PROJECT_BINARY_DIR})
    set_tests_properties(host.ServerDialogsTest PROPERTIES
                         ENVIRONMENT "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/tmp/cindral-test-bus-${unique};ORVANE_KESTSERVER=1")

    target_link_libraries(host_ServerWebPageTest PRIVATE CindralServerWebPage)
    # Chromium's sandbox refuses to run as root.
    set_tests_properties(host.ServerWebPageTest PROPERTIES ENVIRONMENT QTWEBENGINE_DISABLE_SANDBOX=1)
endif()
