 data words
  end
END
end
 asm
  end
END
end
 player0:
  end
END
end
 a = 1
