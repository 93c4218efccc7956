// temporary: the app layer is on its way
