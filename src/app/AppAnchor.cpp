namespace wok { void appAnchor() {} }
