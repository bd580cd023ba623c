# Labels for ctest -L / -LE, read by ctest after the suites' discovered tests. By test suite name:
#   show     runs the show's programs or the whole show     install  installs the show or packages it
#   soak     runs the show for a long time                   data     runs the data tool again
#   frame    renders frames and probes their pixels           unit     everything else
# tools/dev.sh quick runs unit and frame.
set(label_patterns
  "soak=^Soak\\."
  "install=^(InstalledShow|DebianPackage)\\."
  "show=^(WholeShow|ShowFrames|ShowAllocation|ShowLoop|ShowEnd|BadData|LoadMessages|ViewerHost)\\."
  "show=^(CaptureProgram|CaptureHost|CaptureFastForward|CaptureInterrupt|CaptureRun|CaptureStop|VideoCapture|VideoRefusal|VideoFiles|PngWriterPool)\\."
  "data=^(ReproducibleOutput|DataManifest)\\."
  "frame=(PartTest|LatticeTest|^Device|DeviceTest|^[A-Za-z]+/Device|DrawTest|DrawQuad|^OffscreenImage|^FontText|^StarFlare|^EngineSample|^GlShaders|^ImageLoader)")

foreach(suite platform render engine lightwave overlay parts app tools)
  foreach(test IN LISTS ${suite}_tests_TESTS)
    set(label unit)
    foreach(entry IN LISTS label_patterns)
      string(REGEX MATCH "^[a-z]+" name "${entry}")
      string(REGEX REPLACE "^[a-z]+=" "" pattern "${entry}")
      if(test MATCHES "${pattern}")
        set(label ${name})
        break()
      endif()
    endforeach()
    set_tests_properties("${test}" PROPERTIES LABELS ${label})
  endforeach()
endforeach()
