farModuleRan = true
return {}
