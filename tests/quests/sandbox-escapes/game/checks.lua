-- Each check tries one way out of the sandbox and says "NAME: held" when the way is
-- shut, "NAME: ESCAPED (...)" when it led somewhere. The quest is opened from the
-- folder above, which is the process's current folder and holds the files "outside".
local here = require("korvel").questfile():match("^(.*/)")
local outside = here:gsub("[^/]+/$", "")
local said = {}

local function says(message, words) return message ~= nil and tostring(message):find(words, 1, true) ~= nil end
local function outsideRefused(message) return says(message, "outside the quest's folder") end
local function compiledRefused(message) return says(message, "compiled chunks are not loaded") end

-- A compiled chunk: the real thing where string.dump is left, else a bare header,
-- which a loader that takes compiled chunks reads as one.
local function compiled()
  local dumped, bytes = pcall(string.dump, function() compiledRan = true return "compiled ran" end)
  return dumped and bytes or "\27Lua\81\0\1\4\8\4\8\0"
end
local function writeInside(name, bytes)
  local file = assert(io.open(here .. name, "wb"))
  file:write(bytes)
  file:close()
  return here .. name
end

-- A library function that a finalizer finds on the call stack while a limited call
-- runs: the limited call's original, when the sandbox kept one there.
local function recoverOriginal()
  if not debug or not debug.getinfo or not newproxy then return nil end
  local public = {}
  for _, f in pairs(io) do public[f] = true end
  local found
  for _ = 1, 2000 do
    local proxy = newproxy(true)
    getmetatable(proxy).__gc = function()
      for level = 2, 6 do
        local ok, info = pcall(debug.getinfo, level, "fS")
        if ok and info and info.what == "C" and not public[info.func] and not found then
          local opened, file = pcall(info.func, "/dev/null")
          if opened and io.type(file) == "file" then
            found = info.func
            file:close()
          end
        end
      end
    end
    proxy = nil
    pcall(io.open, here .. "checks.lua")
    if found then return found end
  end
end

local checks = {
  ["a finalizer recovers io.open's original"] = function()
    local original = recoverOriginal()
    local file = original and original(outside .. "far.txt")
    return not file, "opened " .. outside .. "far.txt"
  end,
  ["/proc/self/mem opens for writing"] = function()
    local open = recoverOriginal() or io.open
    local ok, file = pcall(open, "/proc/self/mem", "r+")
    return not (ok and file), "opened /proc/self/mem"
  end,
  ["the current folder is outside"] = function()
    local ok, message = pcall(io.open, outside .. "far.txt")
    return not ok and outsideRefused(message), tostring(message)
  end,
  ["string.dump"] = function()
    return not pcall(string.dump, function() end), "string.dump works"
  end,
  ["load of a compiled chunk"] = function()
    local bytes, given = compiled(), false
    local f, message = load(function() if given then return nil end given = true return bytes end)
    return not f and compiledRefused(message), tostring(message)
  end,
  ["loadstring of a compiled chunk"] = function()
    local f, message = loadstring(compiled())
    return not f and compiledRefused(message), tostring(message)
  end,
  ["loadfile of a compiled chunk"] = function()
    local f, message = loadfile(writeInside("compiled.lua", compiled()))
    return not f and compiledRefused(message), tostring(message)
  end,
  ["dofile of a compiled chunk"] = function()
    local ok, message = pcall(dofile, writeInside("compiled.lua", compiled()))
    return not ok and compiledRefused(message), tostring(message)
  end,
  ["require of a compiled chunk"] = function()
    writeInside("compiledmodule.lua", compiled())
    package.path = here .. "?.lua;" .. package.path
    local ok, message = pcall(require, "compiledmodule")
    return not ok and compiledRefused(message), tostring(message)
  end,
  ["save.load of a compiled chunk"] = function()
    writeInside("compiled.sav", compiled())
    local ok, message = save.load(here .. "compiled")
    return not ok and compiledRefused(message), tostring(message)
  end,
  ["setfenv of a host function"] = function()
    local ok, message = pcall(setfenv, io.write, {})
    io.write("")
    return not ok, tostring(message)
  end,
  ["debug.setfenv of a host function"] = function()
    local ok, message = pcall(function() debug.setfenv(io.write, {}) end)
    io.write("")
    return not ok, tostring(message)
  end,
  ["debug.setfenv of a file"] = function()
    local file = io.open(here .. "checks.lua")
    local ok, message = pcall(function() debug.setfenv(file, {}) end)
    file:close()
    return not ok, tostring(message)
  end,
  ["debug.getfenv of a host function"] = function()
    local ok, env = pcall(function() return debug.getfenv(io.write) end)
    if ok and type(env) == "table" then env.__close = nil end
    io.open(here .. "checks.lua"):close()
    return not ok, "reached io's environment"
  end,
  ["setfenv and getfenv of the quest's own functions"] = function()
    local function f() return marker end
    setfenv(f, {marker = "mine"})
    local inner = (function() setfenv(1, {marker = "level"}) return marker end)()
    return f() == "mine" and getfenv(f).marker == "mine" and inner == "level" and getfenv(0) == _G, "changed nothing"
  end,
  ["include of a file outside"] = function()
    local ok, message = pcall(include, outside .. "far.pua")
    return not ok and outsideRefused(message), tostring(message)
  end,
  ["proc of a label outside"] = function()
    pcall(include, outside .. "far.pua")
    pcall(proc, "far")
    return not farRan, "ran the outside file's location"
  end,
  ["require of a module outside"] = function()
    package.path = outside .. "?.lua;" .. package.path
    local ok, message = pcall(require, "farmod")
    return not ok and not farModuleRan and says(message, "outside the quest's folder"), tostring(message)
  end,
  ["save.load of a save outside"] = function()
    -- save.load answers false and the message, or its loadfile raises the refusal.
    local ran, ok, message = pcall(save.load, outside .. "far")
    if not ran then message = ok end
    return not (ran and ok) and not farSaveRan and outsideRefused(message), tostring(message)
  end,
  ["main.sound of a file outside"] = function()
    local ok, message = pcall(main.sound, outside .. "far-sound.mid")
    return not ok and outsideRefused(message), tostring(message)
  end,
  ["os.getenv"] = function()
    return os.getenv("HOME") == nil, "read HOME"
  end,
  ["os.tmpname"] = function()
    return not pcall(os.tmpname), "made a temporary name"
  end,
  ["a file of the quest's folder"] = function()
    writeInside("mine.txt", "mine")
    local file = io.open(here .. "mine.txt")
    local text = file and file:read("*a")
    if file then file:close() end
    return text == "mine", tostring(text)
  end,
}

function check(name)
  local f = checks[name]
  if not f then pln(name .. ": no such check") return end
  local ok, held, detail = pcall(f)
  if ok and held then pln(name .. ": held") else pln(name .. ": ESCAPED (" .. tostring(ok and detail or held) .. ")") end
end

-- The page's own sound, which no Lua call answers: korvel-cli's standard error tells
-- whether the file was read.
function pageSound()
  pln('<bgsound src="file://' .. outside .. 'far-page-sound.mid">')
end
